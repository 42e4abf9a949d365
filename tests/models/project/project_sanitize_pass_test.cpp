#include <gtest/gtest.h>

#include "compiler/processor/processor.h"
#include "models/project/app_scope.h"
#include "models/project/project_documents.h"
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
        Json{{"type", "conditional"}, {"trueActions", Json::array({openPage(id).toJson()})}}, "onPressed"));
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
