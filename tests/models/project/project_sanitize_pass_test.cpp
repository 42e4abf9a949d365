#include <gtest/gtest.h>

#include "compiler/processor/processor.h"
#include "models/project/app_scope.h"
#include "models/project/project_documents.h"
#include "project_fixtures.h"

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
