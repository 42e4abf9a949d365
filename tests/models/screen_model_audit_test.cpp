#include <gtest/gtest.h>

#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <regex>

namespace brevane {
namespace {

std::vector<std::string> keysOf(const Json &json)
{
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    return keys;
}

TEST(PageJsonWriter, KeysInOrderWithOptionalOnesOnlyWhenSet)
{
    Screen page("Home", dateTimeNow(), 0, Screen::Options{.id = "home"});
    const Json plain = page.toJson();
    EXPECT_EQ(keysOf(plain), (std::vector<std::string>{"id", "index", "name", "userId", "actionCode", "root", "schemaVersion",
                                                       "variables", "pageState", "pageParameters", "pageAccess",
                                                       "createdAt", "projectId"}));
    EXPECT_TRUE(plain["root"].is_null());
    EXPECT_TRUE(plain["userId"].is_null());
    EXPECT_TRUE(plain["projectId"].is_null());
    EXPECT_EQ(plain["schemaVersion"], 2);
    EXPECT_EQ(plain["pageAccess"], "public");
    EXPECT_TRUE(std::regex_match(plain["createdAt"].get<std::string>(),
                                 std::regex(R"(Timestamp\(seconds=-?\d+, nanoseconds=\d+\))")));

    VykProject project("Shop");
    page.project = &project;
    page.extra["colour"] = "teal";
    page.onPageLoad.push_back(ActionModel::fromJson(Json{{"type", "launch_url"}}, "onPageLoad"));
    page.dataBinding = ViewableDataBinding::fromJson(Json{{"collection", "orders"}});
    const Json full = page.toJson();
    EXPECT_EQ(keysOf(full), (std::vector<std::string>{"id", "index", "name", "userId", "actionCode", "extra", "root",
                                                      "schemaVersion", "variables", "pageState", "pageParameters",
                                                      "appEvents", "pageAccess", "createdAt", "projectId", "dataBinding"}));
    EXPECT_EQ(full["userId"], "");
    EXPECT_EQ(full["projectId"], project.id);
    EXPECT_EQ(keysOf(full["appEvents"]), (std::vector<std::string>{"onPageLoad"}));
    page.project = nullptr;
}

TEST(PageJsonReader, MissingKeysTakeTheirOlderDefaults)
{
    const auto page = Screen::fromJson(Json{{"id", "pg"}, {"name", "P"}, {"createdAt", "yesterday"}});
    EXPECT_EQ(page->schemaVersion, 1);
    EXPECT_EQ(page->toJson()["schemaVersion"], 1);
    EXPECT_EQ(page->actionCode, Screen::defaultPageCode());
    EXPECT_EQ(Screen::defaultPageCode().size(), 150u);
    EXPECT_FALSE(page->rootComponent());

    const auto nulls = Screen::fromJson(Json{{"name", 4}, {"schemaVersion", nullptr}, {"actionCode", nullptr}});
    EXPECT_EQ(nulls->name, "");
    EXPECT_EQ(nulls->schemaVersion, 1);
    EXPECT_EQ(nulls->actionCode, Screen::defaultPageCode());

    // The stored time survives a round trip to the microsecond.
    const auto timed = Screen::fromJson(Json{{"name", "T"}, {"createdAt", "Timestamp(seconds=1700000000, nanoseconds=123456000)"}});
    EXPECT_EQ(timed->toJson()["createdAt"], "Timestamp(seconds=1700000000, nanoseconds=123456000)");
}

TEST(PageJsonReader, StoredVariablesAreUiAttachedAndOthersAreNotWritten)
{
    const auto page = Screen::fromJson(
        Json{{"id", "pg"}, {"name", "P"}, {"variables", Json::array({Json{{"name", "total"}, {"dataType", "int"}, {"value", 3}}})}});
    page->putVariable(std::make_shared<VariableModel>("scratch", DataType::intType()));
    const Json written = page->toJson()["variables"];
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0]["name"], "total");
    EXPECT_EQ(written[0]["uiAttached"], true);
    EXPECT_TRUE(page->processor()->variables.count("total"));
}

TEST(PageNames, SuffixWhenACustomComponentOrRecordClassHasTheName)
{
    {
        VykProject project("Shop");
        project.customComponents.push_back(std::make_shared<StatelessComponent>(
            "cc-profile", "Profile", 0, std::string(), std::string(), CustomComponentScope{.project = &project}));
        Screen page("Profile", dateTimeNow(), 0, Screen::Options{.id = "p", .project = &project});
        EXPECT_EQ(page.getClassName(), "ProfileScreen");
        EXPECT_EQ(page.getVariableName(), "profileScreen");
        EXPECT_EQ(page.fileName(), "profile");
    }
    {
        VykProject project("Shop");
        project.dataCollections.push_back(
            std::make_unique<DataCollectionRecord>(DataCollectionRecord{Json{{"collection", "profile"}}}));
        Screen page("Profile", dateTimeNow(), 0, Screen::Options{.id = "p", .project = &project});
        EXPECT_EQ(page.getClassName(), "ProfileScreen");
        EXPECT_EQ(page.getVariableName(), "profile");
    }
    Screen alone("Profile", dateTimeNow(), 0);
    EXPECT_EQ(alone.getClassName(), "Profile");
}

TEST(PageIds, GeneratedFromTheNameAndTheLocalTime)
{
    Screen page("Order Details", dateTimeNow(), 0);
    EXPECT_TRUE(std::regex_match(page.id(),
                                 std::regex(R"(screen_order_details_\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}(\d{3})?)")))
        << page.id();
}

} // namespace
} // namespace brevane
