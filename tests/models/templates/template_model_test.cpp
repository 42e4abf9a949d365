#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "models/templates/template_model.h"
#include "models/templates/template_showcase.h"

namespace brevane {
namespace {

TEST(PageTemplate, RoundTripKeepsFieldsButReadsPlatformsFromPlatform)
{
    PageTemplate t;
    t.screen = std::make_shared<Screen>("Login", dateTimeFromMicros(1000000), 0, Screen::Options{.id = "s1"});
    t.name = "Login";
    t.description = "A sign-in page";
    t.publisherId = "u1";
    t.id = "tpl1";
    t.platforms = TargetPlatformSet{TargetPlatformType::web};
    t.images.push_back(VykImage::fromJson(Json{{"name", "logo.png"}}));
    t.createdAt = dateTimeFromMicros(1714000000123456);
    const Json written = t.toJson();
    EXPECT_EQ(written["platforms"], Json::array({"web"}));

    const PageTemplate back = PageTemplate::fromJson(written, {});
    EXPECT_EQ(back.name, "Login");
    EXPECT_EQ(back.description, "A sign-in page");
    EXPECT_EQ(back.images.size(), 1u);
    EXPECT_EQ(back.createdAt, t.createdAt);
    EXPECT_TRUE(back.platforms->empty());
    Json withPlatform = written;
    withPlatform["platform"] = Json::array({"Web"});
    EXPECT_EQ(*PageTemplate::fromJson(withPlatform, {}).platforms, TargetPlatformSet{TargetPlatformType::web});

    for (const char *key : {"screen", "name", "publisherId", "id", "createdAt"}) {
        Json bad = written;
        bad.erase(key);
        EXPECT_THROW(PageTemplate::fromJson(bad, {}), AppException) << key;
    }
}

TEST(TemplateRevision, ToleratesBadElementsAndDates)
{
    const DateTime instant = dateTimeFromMicros(1714000000000000);
    for (const Json &published : {Json(1714000000000), Json(1714000000000.7), Json("2024-04-24T23:06:40Z"),
                                  Json("Timestamp(seconds=1714000000, nanoseconds=0)")})
        EXPECT_EQ(parseTemplateDate(published), instant) << published.dump();
    EXPECT_FALSE(parseTemplateDate(Json("yesterday")));
    EXPECT_FALSE(parseTemplateDate(Json::object()));

    const Json stored{{"number", 2.7}, {"snapshotProjectId", "snap"}, {"publishedAt", 1714000000000},
                      {"appNames", {"Shop", 3}}, {"screens", {{{"id", "a"}, {"path", "p"}}, {{"id", "b"}}, 5}},
                      {"assets", {{{"name", "x"}, {"path", ""}}, {{"name", "y"}, {"path", "q"}}}},
                      {"notes", {{{"kind", "removedSecrets"}}, "bad"}}};
    const auto r = TemplateRevision::fromJson(stored);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->number, 2);
    EXPECT_EQ(r->appNames, std::vector<std::string>{"Shop"});
    EXPECT_EQ(r->screens.size(), 1u);
    EXPECT_EQ(r->assets.size(), 1u);
    EXPECT_EQ(r->notes.size(), 1u);
    EXPECT_EQ(TemplateRevision::fromJson(r->toJson())->toJson(), r->toJson());
    EXPECT_FALSE(TemplateRevision::fromJson(Json{{"publishedAt", 1}}));
    EXPECT_FALSE(TemplateRevision::fromJson(Json{{"snapshotProjectId", "s"}, {"publishedAt", "soon"}}));
}

TEST(TemplateShowcase, ReadsAndResolvesShots)
{
    const auto s = TemplateShowcase::fromJson(Json{{"preset", "fan"}, {"backdrop", "lava"}, {"screenIds", {"b", "", 4, "zz", "a"}}});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->backdrop, TemplateBackdrop::aurora);
    EXPECT_EQ(s->screenIds, (std::vector<std::string>{"b", "zz", "a"}));
    const std::vector<Json> shots{Json{{"id", "a"}}, Json{{"id", "b"}}, Json{{"id", "c"}}};
    const auto picked = s->resolve(shots, 2);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0]["id"], "b");
    EXPECT_EQ(picked[1]["id"], "a");
    EXPECT_EQ(s->copyWith(std::nullopt, std::nullopt, std::vector<std::string>{"none"}).resolve(shots, 2).size(), 2u);
    EXPECT_FALSE(TemplateShowcase::fromJson(Json::array()));
}

TEST(TemplateGallery, NewestFirstThenUndatedInGivenOrder)
{
    struct Entry {
        std::string name;
        GalleryDates dates;
    };
    const DateTime day = dateTimeFromMicros(86400LL * 1000000);
    std::vector<Entry> list{{"undatedA", {}}, {"updatedToday", {std::nullopt, day + std::chrono::hours(24 * 10)}},
                            {"undatedB", {}}, {"publishedLater", {day + std::chrono::hours(24 * 11), std::nullopt}},
                            {"publishedYesterday", {day + std::chrono::hours(24 * 9), day + std::chrono::hours(24 * 12)}}};
    sortTemplatesForGallery<Entry>(list, [](const Entry &e) { return e.dates; });
    std::vector<std::string> names;
    for (const auto &e : list)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"publishedLater", "updatedToday", "publishedYesterday", "undatedA", "undatedB"}));
}

} // namespace
} // namespace brevane
