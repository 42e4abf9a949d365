#include <gtest/gtest.h>

#include "models/project/app_scope.h"
#include "models/project/project_model.h"

namespace brevane {
namespace {

std::vector<std::string> idsOf(const std::vector<Screen *> &screens)
{
    std::vector<std::string> out;
    for (const Screen *s : screens)
        out.push_back(s->id());
    return out;
}

TEST(EditorAppView, AllAppsOnlyForAMultiAppProjectShowingAll)
{
    VykProject project("Shop");
    std::vector<std::unique_ptr<Screen>> pages;
    for (const char *id : {"p1", "p2"})
        pages.push_back(std::make_unique<Screen>(id, dateTimeFromMicros(0), 0, Screen::Options{.id = id}));
    project.addAllScreens(std::move(pages));

    // A single-app project has nothing else to show.
    project.showingAllApps = true;
    EXPECT_NE(dynamic_cast<const SingleAppView *>(&project.editorView()), nullptr);
    EXPECT_FALSE(project.editorShowsAll());

    ProjectApp *admin = project.addApp("Admin", "Customer", {"p2"});
    project.workingAppId = admin->id;
    project.showingAllApps = false;
    EXPECT_NE(dynamic_cast<const SingleAppView *>(&project.editorView()), nullptr);
    EXPECT_EQ(idsOf(project.editorScreens()), std::vector<std::string>{"p2"});
    EXPECT_EQ(project.newScreenScope().app(), admin);

    project.showingAllApps = true;
    EXPECT_NE(dynamic_cast<const AllAppsView *>(&project.editorView()), nullptr);
    EXPECT_TRUE(project.editorView().showsAllApps());
    EXPECT_EQ(idsOf(project.editorScreens()), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(project.newScreenScope().app(), project.defaultApp());
    // A scope without a shell tree has no theme.
    EXPECT_EQ(project.scopeOf(admin).currentTheme(), nullptr);
}

} // namespace
} // namespace brevane
