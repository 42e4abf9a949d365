#include <gtest/gtest.h>

#include "models/actions/action_model.h"
#include "models/actions/vyk_event.h"
#include "models/project/project_model.h"

namespace brevane {
namespace {

// A flow as stored: an attempt whose error part holds a conditional with a
// nested navigation step, then a parallel step with two branches.
Json storedFlow()
{
    return Json::parse(R"j([
      {"type": "attempt", "on": "onPressed", "wait": true,
       "do": [{"type": "openScreen", "name": "cart", "outputVariableName": "opened"}],
       "success": [],
       "error": [{"type": "conditional", "condition": "x > 1",
                  "true": [{"type": "showSnackBar", "args": ["widgetState('w-1')"]}],
                  "false": []}],
       "finally": [],
       "errorName": "failure"},
      {"type": "parallel", "branches": [[{"type": "hapticFeedback"}], [{"type": "custom", "code": "go();"}]]}
    ])j");
}

std::vector<ActionModel> read(const Json &list, const std::string &trigger = "onPressed")
{
    std::vector<ActionModel> out;
    for (const Json &a : list)
        out.push_back(ActionModel::fromJson(a, trigger));
    return out;
}

TEST(ActionModel, StoredFlowRoundTripsWithItsNestedStepsAndKeyOrder)
{
    const Json stored = storedFlow();
    Json written = Json::array();
    for (const ActionModel &a : read(stored))
        written.push_back(a.toJson());
    // Only the trigger of the parallel step is added: it runs on the
    // reader's trigger; nested steps carry it too.
    Json expected = stored;
    expected[1]["on"] = "onPressed";
    for (auto &branch : expected[1]["branches"])
        for (auto &step : branch)
            if (step["type"] != "custom")
                step["on"] = "onPressed";
    expected[0]["do"][0]["on"] = "onPressed";
    expected[0]["error"][0]["on"] = "onPressed";
    expected[0]["error"][0]["true"][0]["on"] = "onPressed";
    EXPECT_EQ(written.dump(), expected.dump());
}

TEST(ActionModel, AliasesAndDisplayNames)
{
    struct Case {
        Json doc;
        const char *canonical;
        const char *friendly;
    };
    const Case cases[] = {
        {Json{{"type", "openScreen"}}, "new_page_in_stack", "Open New Page"},
        {Json{{"type", "customAction"}}, "triggered_custom", "Custom Action"},
        {Json::object(), "custom", "Custom Action"},
        {Json{{"type", "signOut"}}, "auth_logout", "Logout"},
        {Json{{"type", "setDarkMode"}}, "set_dark_mode", "Theme Change"},
        {Json{{"type", "data_source"}, {"verb", "delete"}}, "data_source", "Delete Record"},
        {Json{{"type", "mutateRecord"}, {"operation", "update"}}, "record_mutation", "Update Record"},
        {Json{{"type", "brand_new_kind"}}, "brand_new_kind", "brand_new_kind"},
    };
    for (const Case &c : cases) {
        const ActionModel a = ActionModel::fromJson(c.doc);
        EXPECT_EQ(a.canonicalType(), c.canonical) << c.doc.dump();
        EXPECT_EQ(a.friendlyName(), c.friendly) << c.doc.dump();
    }
}

TEST(ActionModel, VisitIsDepthFirstAndStopsOnTrue)
{
    const auto flow = read(storedFlow());
    std::vector<std::string> order;
    ActionModel::visitAll(flow, [&](const ActionModel &a) {
        order.push_back(a.canonicalType());
        return false;
    });
    EXPECT_EQ(order, (std::vector<std::string>{"attempt", "new_page_in_stack", "conditional", "show_snack_bar",
                                               "parallel", "haptic_feedback", "custom"}));
    int seen = 0;
    EXPECT_TRUE(ActionModel::visitAll(flow, [&](const ActionModel &a) {
        ++seen;
        return a.canonicalType() == "conditional";
    }));
    EXPECT_EQ(seen, 3);
}

TEST(ActionModel, NestedStepsAreRemappedAndRemovedThroughTheirLists)
{
    auto flow = read(storedFlow());
    flow[0].updateReferences({{"w-1", "w-2"}, {"cart", "cart-copy"}});
    const Json doc = flow[0].toJson();
    EXPECT_EQ(doc["do"][0]["name"], "cart-copy");
    EXPECT_EQ(doc["error"][0]["true"][0]["args"][0], "widgetState('w-2')");
    EXPECT_EQ(doc["type"], "attempt");

    // A copy is independent of its source.
    ActionModel copy = flow[0].clone();
    copy.childActionLists()[0]->clear();
    EXPECT_EQ(copy.toJson()["do"], Json::array());
    EXPECT_EQ(flow[0].toJson()["do"].size(), 1u);
}

TEST(ActionModel, HostileNestingIsReadWithoutCrashAndKeptWhole)
{
    Json deep = Json{{"type", "loop"}, {"body", Json::array()}};
    for (int i = 0; i < 600; ++i)
        deep = Json{{"type", "loop"}, {"body", Json::array({deep})}};
    const ActionModel a = ActionModel::fromJson(deep);
    EXPECT_EQ(a.toJson(), deep);
}

TEST(ActionModel, FlowStatementOfAStep)
{
    struct Case {
        Json doc;
        const char *expected;
    };
    const Case cases[] = {
        {Json{{"type", "custom"}, {"code", " go(); "}}, "go()"},
        {Json{{"type", "custom"}, {"code", "load();"}, {"wait", true}, {"outputVariableName", " rows "}},
         "final rows = await load()"},
        {Json{{"type", "setDarkMode"}, {"mode", "dark"}}, "setAppThemeMode(ThemeMode.dark)"},
        {Json{{"type", "custom"}, {"code", " ; "}}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ActionModel::fromJson(c.doc).exportCodeForFlow(nullptr, "here"), c.expected) << c.doc.dump();
    EXPECT_ANY_THROW((void)ActionModel::fromJson(Json{{"type", "openScreen"}}).exportCodeForFlow(nullptr, "here"));
}

TEST(AuthAction, ProviderSetupIssues)
{
    VykProject project("Shop");
    EXPECT_EQ(AuthAction::providerSetupIssue(project, "supabase"),
              "Supabase is not configured. Connect a Supabase project before using this action.");
    EXPECT_EQ(AuthAction::providerSetupIssue(project, "firebase"),
              "Firebase is not configured. Connect a Firebase Web app before using this action.");
    Json settings = project.settings.toJson();
    settings["supabaseConnect"] = Json{{"projectUrl", "https://x.supabase.co"}, {"publishableKey", "  "}};
    settings["firebaseConnect"] = Json{{"json", Json{{"apiKey", "k"}}}};
    project.settings = ProjectSettingsModel::fromJson(settings);
    EXPECT_TRUE(AuthAction::providerSetupIssue(project, "supabase").has_value());
    EXPECT_FALSE(AuthAction::providerSetupIssue(project, "firebase").has_value());
}

} // namespace
} // namespace brevane
