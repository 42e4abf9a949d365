#include <gtest/gtest.h>

#include "models/actions/vyk_event.h"

#include "compiler/processor/processor.h"
#include "models/project/app_scope.h"
#include "models/project/project_documents.h"
#include "models/project/project_shell_export.h"
#include "project_fixtures.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

using testing::loadProjectFixture;

std::vector<std::string> findings(const VykProject &project)
{
    std::vector<std::string> out;
    for (const auto &issue : project.sanitizationIssues)
        out.push_back(issue.place + " | " + issue.message + (issue.fatal ? " | fatal" : ""));
    return out;
}

TEST(ProjectSanitizePass, CollapsesACopyToTheActiveAppAndLeavesTheProjectAlone)
{
    const testing::CatalogueKinds catalogue;
    const auto project = ProjectDocuments::fromBundle(loadProjectFixture("shop_two_apps.json")).read();
    const Json before = ProjectDocuments::of(*project).toBundle();
    project->workingAppId = "Zx9Admin00000000000000000000";

    const auto clone = project->sanitizeProject();
    EXPECT_EQ(clone->sanitizedFrom, project.get());
    EXPECT_TRUE(clone->apps.empty());
    EXPECT_EQ(clone->name, "Corner Shop Staff");
    EXPECT_EQ(clone->publishIdOverride, project->id + "-Zx9Admin00000000000000000000");
    ASSERT_EQ(clone->screens.size(), 2u);
    EXPECT_EQ(clone->screens[0]->name, "Staff Login");
    EXPECT_EQ(clone->screens[1]->name, "Orders");
    EXPECT_EQ(clone->screenIds.size(), 2u);
    EXPECT_EQ(clone->mainScreen, clone->screens[0].get());
    EXPECT_EQ(clone->settings.afterLoginScreenId(), clone->screens[1]->id());
    EXPECT_EQ(clone->platforms, (TargetPlatformSet{TargetPlatformType::web}));
    EXPECT_EQ(clone->rootComponent()->id(), "MaterialApp-s9T8u");
    EXPECT_TRUE(clone->sanitizationIssues.empty()) << findings(*clone).front();

    project->workingAppId.reset();
    EXPECT_EQ(ProjectDocuments::of(*project).toBundle(), before);
    EXPECT_EQ(VykProject::scopeOwner(), project.get());
}

TEST(ProjectSanitizePass, RemovesBrokenCodeVariablesAndBindings)
{
    VykProject::Options o;
    o.actionCode = "void main( {";
    o.variableList = {std::make_shared<VariableModel>("bad name", DataType::intType(), VariableModel::Options{.initialValue = "true", .uiAttached = true}),
                      std::make_shared<VariableModel>("used", DataType::intType(), VariableModel::Options{.initialValue = "false", .uiAttached = true})};
    VykProject project("Shop", std::move(o));
    project.id = "shop";
    const Json pages = Json::array({
        Json{{"id", "main"}, {"name", "Main"}, {"actionCode", "void initState( {"}},
        Json{{"id", "other"}, {"name", "Other"}, {"actionCode", "void initState() { print(used); }"},
             {"dataBinding", Json{{"collection", "gone"}}}},
        Json{{"id", "third"}, {"name", "Third"}, {"actionCode", "int broken = ;"}},
    });
    for (const Json &doc : pages)
        project.screens.push_back(Screen::fromJson(doc, &project));
    project.mainScreen = project.screens[0].get();

    const auto clone = project.sanitizeProject();
    EXPECT_EQ(findings(*clone),
              (std::vector<std::string>{
                  "Other \u203A Collection binding | Collection \"gone\" is not connected to this project. Re-enable or reconnect it, or remove this binding.",
                  "Shop \u203A Project variables \u203A badName | Initial value type bool cannot be assigned to int.",
                  "Shop \u203A Project variables \u203A used | Initial value type bool cannot be assigned to int. \"used\" is still used, so it cannot be left out of the export. | fatal",
                  "Shop \u203A Project code | Declaration code contains invalid syntax or unresolved references.",
                  "Main \u203A Screen code | Declaration code contains invalid syntax or unresolved references. | fatal",
                  // Reads a project variable the pass removed.
                  "Other \u203A Screen code | Declaration code contains invalid syntax or unresolved references.",
                  "Third \u203A Screen code | Declaration code contains invalid syntax or unresolved references.",
              }));
    EXPECT_TRUE(clone->variables.empty());
    EXPECT_EQ(clone->actionCode, "");
    EXPECT_FALSE(clone->screens[1]->dataBinding);
    EXPECT_EQ(clone->screens[1]->actionCode, "");
    // The source keeps everything.
    EXPECT_EQ(project.variables.size(), 2u);
    EXPECT_TRUE(project.screens[1]->dataBinding);
    EXPECT_EQ(project.actionCode, "void main( {");
    EXPECT_NE(project.processor()->findVariable("used"), nullptr);

    // A second pass gives an independent copy with the same findings.
    EXPECT_EQ(findings(*project.sanitizeProject()), findings(*clone));
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

ActionModel openPage(const std::string &id)
{
    return ActionModel::fromJson(Json{{"type", "new_page_in_stack"}, {"name", id}}, "onPressed");
}

// A button whose step opens a page, wrapped in a conditional step.
ComponentPtr buttonOpening(const std::string &id)
{
    auto button = testing::make("ElevatedButton");
    button->clickable()->actionList().push_back(ActionModel::fromJson(
        Json{{"type", "conditional"}, {"true", Json::array({openPage(id).toJson()})}}, "onPressed"));
    return button;
}

TEST(ProjectSanitizePass, NavigationToPagesOutsideTheExportedAppIsFatal)
{
    VykProject project("Shop");
    project.id = "shop";
    for (const char *id : {"home", "cart", "admin"}) {
        auto page = std::make_unique<Screen>(std::string(id) == "home" ? "Home" : id == std::string("cart") ? "Cart" : "Admin",
                                             dateTimeNow(), 0, Screen::Options{.id = id, .project = &project});
        page->updateRoot(std::make_shared<CColumn>());
        project.screens.push_back(std::move(page));
    }
    project.addApp("Admin", "Customer", {"admin"});
    Screen &home = *project.screens[0], &cart = *project.screens[1], &admin = *project.screens[2];
    const auto custom = [&](const std::string &name, ComponentPtr root) {
        auto c = std::make_shared<StatelessComponent>("cc-" + name, name, 0, std::string(), std::string(),
                                                      CustomComponentScope{.project = &project});
        c->updateRoot(root);
        project.customComponents.push_back(c);
        return c;
    };
    auto inner = custom("Inner", buttonOpening("admin"));
    auto outerRoot = std::make_shared<CColumn>();
    outerRoot->addChild(inner->createInstance(nullptr));
    auto outer = custom("Outer", outerRoot);
    custom("Unused", buttonOpening("admin"));

    std::dynamic_pointer_cast<MultiHolder>(home.rootComponent())->addChild(outer->createInstance(nullptr));
    std::dynamic_pointer_cast<MultiHolder>(home.rootComponent())->addChild(buttonOpening("cart"));
    cart.onPageLoad.push_back(openPage("admin"));
    cart.onPageLoad.push_back(openPage("admin"));  // the same message once
    admin.onPageLoad.push_back(openPage("home"));  // another app's page: not looked at

    const std::string fix = ", which is not part of Customer. Add \"Admin\" to Customer or remove the navigation.";
    EXPECT_EQ(project.scope().crossAppNavigationIssues(),
              (std::vector<std::string>{"Cart opens \"Admin\"" + fix, "Inner opens \"Admin\"" + fix}));
    const auto clone = project.sanitizeProject();
    EXPECT_EQ(findings(*clone), (std::vector<std::string>{"Customer › Navigation | Cart opens \"Admin\"" + fix + " | fatal",
                                                          "Customer › Navigation | Inner opens \"Admin\"" + fix + " | fatal"}));
    EXPECT_TRUE(AppScope(&project, nullptr).crossAppNavigationIssues().empty());
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

std::vector<ActionModel> steps(const std::string &text, const std::string &trigger)
{
    std::vector<ActionModel> out;
    for (const Json &a : Json::parse(text))
        out.push_back(ActionModel::fromJson(a, trigger));
    return out;
}

TEST(ProjectSanitizePass, PageLoadAndEventListsLoseCallsOfBrokenEvents)
{
    VykProject project("Shop");
    project.id = "shop";
    auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
    auto button = testing::make("ElevatedButton");
    auto column = std::make_shared<CColumn>();
    column->addChild(button);
    page->updateRoot(column);
    // C's contract is broken: its step's output has the name of its input.
    project.events.push_back(VykEvent::fromJson(Json::parse(R"({"id": "ev-c", "name": "C", "inputs": [{"name": "total"}],
        "actions": [{"type": "colorPicker", "outputVariableName": "total"}]})"), ""));
    project.events.push_back(VykEvent::fromJson(Json::parse(R"({"id": "ev-a", "name": "A",
        "actions": [{"type": "triggerEvent", "eventId": "ev-c"}, {"type": "hapticFeedback"}]})"), ""));
    page->onPageLoad = steps(R"([{"type": "hapticFeedback"}, {"type": "triggerEvent", "eventId": "ev-c"}])", "onPageLoad");
    button->clickable()->actionList() = steps(R"([{"type": "triggerEvent", "eventId": "ev-c"}])", "onPressed");
    project.screens.push_back(std::move(page));
    project.mainScreen = project.screens[0].get();
    const auto eventsJson = [](const VykProject &p) {
        Json out = Json::array();
        for (const VykEvent &e : p.events)
            out.push_back(e.toJson());
        return out;
    };
    const Json eventsBefore = eventsJson(project);

    const auto clone = project.sanitizeProject();
    const std::string c = "Event \"C\" needs attention: The action output \"total\" has the same name as an Event "
                          "input. Rename one of them.";
    std::vector<std::string> actionFindings;
    for (const std::string &f : findings(*clone))
        if (f.find("Trigger Event") != std::string::npos)
            actionFindings.push_back(f);
    // The button's call goes with the page's tree checks, before the
    // page-load and event lists; the later event-call pass finds none left.
    EXPECT_EQ(actionFindings, (std::vector<std::string>{
                                  "Home › ElevatedButton › Trigger Event | " + c,
                                  "Home › On Page Load › Trigger Event | " + c,
                                  "Shop › Event › A › Trigger Event | " + c,
                              }));
    const Screen &home = *clone->screens[0];
    ASSERT_EQ(home.onPageLoad.size(), 1u);
    EXPECT_EQ(home.onPageLoad[0].canonicalType(), "haptic_feedback");
    ASSERT_EQ(clone->events[1].actions.size(), 1u);
    EXPECT_EQ(clone->events[1].actions[0].canonicalType(), "haptic_feedback");
    // C itself is unchanged.
    EXPECT_EQ(clone->events[0].toJson(), eventsBefore[0]);
    bool buttonCalls = false;
    home.rootComponent()->forEach([&](const ComponentPtr &component) {
        if (Clickable *clickable = component->clickable())
            buttonCalls = buttonCalls || !clickable->actionList().empty();
        return false;
    });
    EXPECT_FALSE(buttonCalls);
    // The source keeps every call.
    EXPECT_EQ(eventsJson(project), eventsBefore);
    EXPECT_EQ(project.screens[0]->onPageLoad.size(), 2u);
    EXPECT_EQ(button->clickable()->actionList().size(), 1u);
}

TEST(ProjectSanitizePass, CustomComponentAndPageVariablesGetExportSafeNamesInTheirScopes)
{
    VykProject project("Shop");
    auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
    page->putVariable(std::make_shared<VariableModel>("page total", DataType::intType()));
    project.screens.push_back(std::move(page));
    auto card = std::make_shared<StatelessComponent>("cc-card", "Card", 0, std::string(), std::string(),
                                                     CustomComponentScope{.project = &project});
    card->updateRoot(std::make_shared<CColumn>());
    card->putVariable(std::make_shared<VariableModel>("my count", DataType::intType()));
    card->putVariable(std::make_shared<VariableModel>("9lives", DataType::intType()));
    card->componentState.put("item price", std::make_shared<StateVariableModel>("item price", DataType::doubleType(),
                                                                                StateScope::component));
    project.customComponents.push_back(card);

    project.sanitizeVariableIdentifiersForExport();

    std::vector<std::string> names;
    for (const auto &v : card->variables)
        names.push_back(v->name);
    EXPECT_EQ(names, (std::vector<std::string>{"myCount", "var9lives"}));
    EXPECT_TRUE(card->processor()->variables.count("myCount"));
    EXPECT_FALSE(card->processor()->variables.count("my count"));
    EXPECT_TRUE(card->componentState.contains("itemPrice"));
    EXPECT_EQ((*card->componentState.find("itemPrice"))->scope, StateScope::component);
    Processor &pageScope = *project.screens[0]->processor();
    EXPECT_TRUE(pageScope.variables.count("pageTotal"));
    EXPECT_FALSE(pageScope.variables.count("page total"));
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

TEST(ProjectSanitizePass, ASoundProjectWithoutAppsComesThroughUnchanged)
{
    const testing::CatalogueKinds catalogue;
    const auto project = ProjectDocuments::fromBundle(loadProjectFixture("notes_legacy.json")).read();
    ASSERT_TRUE(project->apps.empty());
    const auto clone = project->sanitizeProject();
    EXPECT_EQ(findings(*clone), std::vector<std::string>{});
    EXPECT_EQ(exportProjectId(*clone), project->id);
    EXPECT_EQ(clone->name, project->name);
    Json expected = ProjectDocuments::of(*project).toBundle();
    Json actual = ProjectDocuments::of(*clone).toBundle();
    EXPECT_EQ(actual["project"]["events"], expected["project"]["events"]);
    EXPECT_EQ(actual["project"]["variables"], expected["project"]["variables"]);
    EXPECT_EQ(actual["project"]["appState"], expected["project"]["appState"]);
    ASSERT_EQ(actual["pages"].size(), expected["pages"].size());
    for (size_t i = 0; i < expected["pages"].size(); ++i) {
        EXPECT_EQ(actual["pages"][i]["actionCode"], expected["pages"][i]["actionCode"]);
        EXPECT_EQ(actual["pages"][i]["onPageLoad"], expected["pages"][i]["onPageLoad"]);
        EXPECT_EQ(actual["pages"][i]["variables"], expected["pages"][i]["variables"]);
    }
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

// A generated project is sanitised while another one is open: the open
// project's variables stay in the main scope after the copy is gone.
TEST(ProjectSanitizePass, TheOpenProjectKeepsTheMainScope)
{
    VykProject::Options o;
    o.variableList = {std::make_shared<VariableModel>("openTotal", DataType::intType(),
                                                      VariableModel::Options{.initialValue = "1", .uiAttached = true})};
    VykProject open("Open", std::move(o));
    open.publishVariables();
    VykProject generated("Generated");
    generated.putVariable(std::make_shared<VariableModel>("generatedCount", DataType::intType()));
    open.publishVariables();
    {
        const auto clone = generated.sanitizeProject();
        EXPECT_EQ(VykProject::scopeOwner(), &open);
    }
    EXPECT_EQ(VykProject::scopeOwner(), &open);
    EXPECT_NE(open.processor()->findVariable("openTotal"), nullptr);
    EXPECT_EQ(open.processor()->findVariable("generatedCount"), nullptr);
}

} // namespace
} // namespace brevane
