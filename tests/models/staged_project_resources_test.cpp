#include <gtest/gtest.h>

#include "models/staged_project_resources.h"

#include <vector>

namespace brevane {
namespace {

struct FixedMark : StagedResourceMark {
    explicit FixedMark(std::optional<Json> form) : form(std::move(form)) {}
    std::optional<Json> savedForm() const override { return form; }
    std::optional<Json> form;
};

struct Resource {
    int value = 0;
    ~Resource() { StagedProjectResources::forget(this); }
};

TEST(StagedProjectResources, MarksAreKeptOnceAndTheFirstDecides)
{
    Resource r;
    auto update = std::make_shared<FixedMark>(Json{{"name", "before"}});
    auto creation = std::make_shared<FixedMark>(std::nullopt);

    StagedProjectResources::mark(&r, update);
    StagedProjectResources::mark(&r, update);
    StagedProjectResources::unmark(&r, update.get());
    EXPECT_FALSE(StagedProjectResources::isMarked(&r));

    StagedProjectResources::mark(&r, update);
    StagedProjectResources::mark(&r, creation);
    EXPECT_EQ(StagedProjectResources::savedFormOf(&r), (Json{{"name", "before"}}));
    EXPECT_TRUE(StagedProjectResources::isPersistable(&r));
    StagedProjectResources::unmark(&r, update.get());
    EXPECT_EQ(StagedProjectResources::savedFormOf(&r), Json::object());
    EXPECT_FALSE(StagedProjectResources::isPersistable(&r));
    StagedProjectResources::unmark(&r, creation.get());
    EXPECT_FALSE(StagedProjectResources::savedFormOf(&r).has_value());
}

TEST(StagedProjectResources, PersistableDropsStagedCreationsAndEntriesDieWithResources)
{
    auto creation = std::make_shared<FixedMark>(std::nullopt);
    std::vector<std::unique_ptr<Resource>> list;
    for (int i = 0; i < 3; ++i)
        list.push_back(std::make_unique<Resource>(Resource{i}));
    StagedProjectResources::mark(list[1].get(), creation);

    std::vector<int> kept;
    for (const auto &r : StagedProjectResources::persistable(list))
        kept.push_back(r->value);
    EXPECT_EQ(kept, (std::vector<int>{0, 2}));

    const void *address = list[1].get();
    list.erase(list.begin() + 1);
    EXPECT_FALSE(StagedProjectResources::isMarked(address));
}

} // namespace
} // namespace brevane
