#include <gtest/gtest.h>

#include "models/actions/vyk_event.h"

#include "compiler/processor/processor.h"
#include "models/api/api_group_model.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

namespace brevane {
namespace {

Json endpoint(const std::string &id, const std::string &name, const std::string &baseURL, Json extra = Json::object())
{
    Json doc{{"id", id},       {"baseURL", baseURL},           {"method", "GET"},
             {"name", name},   {"body", {{"type", "Raw"}, {"code", "{}"}}}, {"ApiSettings", Json::object()}};
    for (const auto &[key, value] : extra.items())
        doc[key] = value;
    return doc;
}

std::unique_ptr<VykProject> draftWithEndpoints()
{
    const Json document{
        {"id", "p1"},
        {"name", "Shop"},
        {"isDraft", true},
        {"appState", Json::array({Json{{"name", "token"}, {"dataType", "string"}, {"initialValue", "'t'"}}})},
        {"apiModel",
         {{"variables", Json::array({Json{{"name", "host"}, {"dataType", "string"}, {"initialValue", "'h'"}},
                                     Json{{"name", "broken"}, {"dataType", "int"}, {"initialValue", "'text'"}}})},
          {"apis", Json::array({endpoint("ok", "listItems", "https://${host}/items/${appState.token}",
                                         Json{{"arguments", Json::array({Json{{"name", "limit"}, {"dataType", "int"},
                                                                              {"initialValue", "true"}}})}}),
                                endpoint("state", "byPage", "https://x/${pageState.id}"),
                                endpoint("blank", " ", ""),
                                endpoint("warn", "withHeader", "https://x",
                                         Json{{"header", Json::array({Json{{"key", "A"}, {"value", ""}}})}})})}}}};
    return VykProject::fromJson(document);
}

TEST(ProjectEndpoints, DraftDocumentKeepsItsEndpointsAndCopiesOwnThem)
{
    const auto project = draftWithEndpoints();
    ASSERT_EQ(project->apiGroupModel->apis.size(), 4u);
    const Json written = project->toJson();
    EXPECT_EQ(written["apiModel"]["variables"].size(), 2u);
    EXPECT_EQ(written["apiModel"]["apis"].size(), 4u);
    EXPECT_EQ(written["apiModel"]["apis"][0]["baseURL"], "https://${host}/items/${appState.token}");

    const auto copy = project->clone();
    ASSERT_EQ(copy->apiGroupModel->apis.size(), 4u);
    EXPECT_NE(copy->apiGroupModel.get(), project->apiGroupModel.get());
    EXPECT_EQ(copy->apiGroupModel->apis[0]->id, "ok");
    EXPECT_NE(copy->apiGroupModel->apis[0], project->apiGroupModel->apis[0]);
    EXPECT_EQ(copy->toJson()["apiModel"], written["apiModel"]);
}

TEST(ProjectEndpoints, AnalysisReportsEveryEndpointFinding)
{
    const auto project = draftWithEndpoints();
    project->analyzeProject();
    std::vector<std::string> api;
    for (const ComponentAnalysisError &issue : project->analysisReport->issues)
        if (issue.type == AnalysisErrorType::api)
            api.push_back(issue.title() + " | " + issue.message + (issue.issueType == IssueType::warning ? " | warning" : "")
                          + (issue.isFatal ? " | fatal" : ""));
    ASSERT_GE(api.size(), 4u);
    EXPECT_EQ(api[0].rfind("API: byPage | Invalid Base URL expression: ", 0), 0u) << api[0];
    EXPECT_EQ(api[1], "API:   | API endpoint name cannot be empty");
    EXPECT_EQ(api[2], "API:   | Base URL cannot be empty");
    EXPECT_EQ(api.back(), "API: withHeader | Header value for key \"A\" cannot be empty | warning");
    const ComponentAnalysisError &first = *std::find_if(project->analysisReport->issues.begin(),
                                                        project->analysisReport->issues.end(),
                                                        [](const auto &i) { return i.type == AnalysisErrorType::api; });
    EXPECT_EQ(first.subtitle(), "Endpoint Connector");
    EXPECT_EQ(first.apiModel, project->apiGroupModel->apis[1]);
}

TEST(ProjectEndpoints, SanitisingRepairsTheCopysEndpointsOnly)
{
    const auto project = draftWithEndpoints();
    const Json before = project->toJson();
    const auto clone = project->sanitizeProject();
    std::vector<std::string> found;
    for (const auto &issue : clone->sanitizationIssues)
        if (issue.place.find("API") != std::string::npos)
            found.push_back(issue.place + " | " + issue.message + (issue.fatal ? " | fatal" : ""));
    ASSERT_EQ(found.size(), 4u) << ::testing::PrintToString(found);
    EXPECT_EQ(found[0].rfind("Shop \u203A API variables \u203A broken | ", 0), 0u)
        << ::testing::PrintToString(found);
    EXPECT_EQ(found[1].rfind("Shop \u203A API: listItems \u203A Arguments \u203A limit | ", 0), 0u) << found[1];
    EXPECT_EQ(found[2], "Shop \u203A API: byPage | Code referencing missing app state was removed.");
    EXPECT_EQ(found[3], "Shop \u203A API: (unnamed) | API endpoint name cannot be empty\nBase URL cannot be empty");

    const auto &apis = clone->apiGroupModel->apis;
    ASSERT_EQ(apis.size(), 3u);
    EXPECT_EQ(apis[0]->baseURL, "https://${host}/items/${appState.token}");
    EXPECT_TRUE(apis[0]->argumentNames().empty());
    EXPECT_EQ(apis[1]->baseURL, "https://x/");
    EXPECT_FALSE(clone->apiGroupModel->processor()->variables.contains("broken"));
    EXPECT_EQ(project->toJson(), before);
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

// Custom component variables and component state sit beside the endpoints
// in the analysis and in the export sanitising.
TEST(ProjectComponentState, AnalysedFixedAndSanitisedFromTheStoredState)
{
    VykProject project("Shop");
    project.id = "p";
    project.customComponents.push_back(CustomComponent::fromJson(
        Json{{"id", "c1"},
             {"name", "Cart"},
             {"type", "stateless"},
             {"variables", Json::array({Json{{"name", "bad"}, {"dataType", "int"}, {"initialValue", "true"}}})},
             {"componentState", Json::array({Json{{"name", "count"}, {"dataType", "int"}, {"initialValue", "null"}},
                                             Json{{"name", "label"}, {"dataType", "int"}, {"initialValue", "'x'"}}})}},
        &project));
    CustomComponent &cart = *project.customComponents[0];

    project.analyzeProject();
    const auto &issues = project.analysisReport->issues;
    const auto state = std::find_if(issues.begin(), issues.end(),
                                    [](const auto &i) { return i.title() == "Variable: count"; });
    ASSERT_NE(state, issues.end());
    EXPECT_EQ(state->subtitle(), "Component State \u00B7 Cart");
    EXPECT_EQ(state->viewable, &cart);
    ASSERT_TRUE(state->suggestions && state->suggestions->size() == 1u);
    (*state->suggestions)[0].apply(nullptr);
    EXPECT_TRUE((*cart.componentState.find("count"))->nullable);
    EXPECT_TRUE(cart.componentState.find("label"));

    const auto clone = project.sanitizeProject();
    std::vector<std::string> places;
    for (const auto &issue : clone->sanitizationIssues)
        places.push_back(issue.place + (issue.fatal ? " | fatal" : ""));
    EXPECT_EQ(places, (std::vector<std::string>{"Cart \u203A Variables \u203A bad",
                                                "Cart \u203A Component state \u203A label"}));
    const CustomComponent &copied = *clone->customComponents[0];
    EXPECT_TRUE(copied.variables.empty());
    ASSERT_EQ(copied.componentState.size(), 1u);
    EXPECT_TRUE(copied.componentState.find("count"));
    EXPECT_EQ(cart.variables.size(), 1u);
    EXPECT_EQ(cart.componentState.size(), 2u);
}

} // namespace
} // namespace brevane

#include "models/vyk_ui_core/test_kinds.h"
#include "project_fixtures.h"

namespace brevane {
namespace {

// Steps written by the AI may name their target page; the export copy
// points them at the page's id.
TEST(ProjectAIActionReferences, PageNamesBecomeIdsInTheCopy)
{
    const testing::CatalogueKinds catalogue;
    testing::registerTestKinds();
    VykProject project("Shop");
    project.id = "p";
    std::vector<std::unique_ptr<Screen>> pages;
    pages.push_back(Screen::otherScreen("Home", &project, 0));
    pages.push_back(Screen::otherScreen("Order Details", &project, 1));
    project.addAllScreens(std::move(pages));
    project.mainScreen = project.screens[0].get();
    auto button = std::make_shared<testing::TElevatedButton>();
    button->actionList().push_back(ActionModel::fromJson(Json{{"type", "new_page_in_stack"}, {"name", "order details"}}, "onPressed"));
    button->actionList().push_back(ActionModel::fromJson(Json{{"type", "replace_current_page_in_stack"}, {"name", "Nowhere"}}, "onPressed"));
    project.screens[0]->updateRoot(button);
    project.events.push_back(VykEvent::fromJson(Json{{"id", "e"}, {"name", "Go"},
                                  {"actions", Json::array({Json{{"type", "conditional"}, {"true", Json::array({Json{
                                      {"type", "new_page_in_stack"}, {"name", "order_details"}}})}}})}}, ""));

    const auto clone = project.sanitizeProject();
    const std::string details = clone->screens[1]->id();
    auto *copied = dynamic_cast<Clickable *>(clone->screens[0]->rootComponent().get());
    ASSERT_TRUE(copied);
    EXPECT_EQ(jsonString(copied->actionList()[0].document(), "name"), details);
    EXPECT_EQ(jsonString(copied->actionList()[1].document(), "name"), "Nowhere");
    EXPECT_EQ(clone->events[0].toJson()["actions"][0]["true"][0]["name"], details);
    EXPECT_EQ(jsonString(button->actionList()[0].document(), "name"), "order details");
}

} // namespace
} // namespace brevane
