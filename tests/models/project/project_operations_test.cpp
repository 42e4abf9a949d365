#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QCoro/QCoroSignal>
#include <QTimer>

#include "support/test_support.h"

#include "common/app_exception.h"
#include "models/project/app_scope.h"
#include "models/project/project_model.h"

namespace brevane {
namespace {

std::unique_ptr<Screen> page(const std::string &id, int64_t index, int64_t createdSeconds, const std::string &name = "Page")
{
    return std::make_unique<Screen>(name, dateTimeFromMicros(createdSeconds * 1000000), index, Screen::Options{.id = id});
}

std::vector<std::string> ids(const VykProject &p)
{
    std::vector<std::string> out;
    for (const auto &s : p.screens)
        out.push_back(s->id());
    return out;
}

TEST(ProjectScreens, NormalizeOrderUsesIndexesOnlyWhenUsable)
{
    struct Row {
        const char *name;
        std::vector<int64_t> indexes;
        std::vector<std::string> expected;
    };
    // Pages a, b, c are created at 1, 2 and 3 seconds.
    const Row rows[] = {
        {"distinct indexes", {2, 0, 1}, {"b", "c", "a"}},
        {"shared index", {2, 2, 1}, {"a", "b", "c"}},
        {"negative index", {2, -1, 1}, {"a", "b", "c"}},
    };
    for (const Row &row : rows) {
        VykProject p("P");
        p.screens.push_back(page("a", row.indexes[0], 1));
        p.screens.push_back(page("b", row.indexes[1], 2));
        p.screens.push_back(page("c", row.indexes[2], 3));
        p.normalizeScreenOrder();
        EXPECT_EQ(ids(p), row.expected) << row.name;
        EXPECT_EQ(p.screenIds, ids(p)) << row.name;
        for (size_t i = 0; i < p.screens.size(); ++i)
            EXPECT_EQ(p.screens[i]->index, int64_t(i)) << row.name;
    }
}

TEST(ProjectScreens, EvenNames)
{
    EXPECT_EQ(VykProject::evenScreenNames({"Home", "Home", "home 2", "Page1"}),
              (std::vector<std::string>{"Home", "Home2", "home 3", "Page"}));
    EXPECT_EQ(VykProject::evenScreenNames({"123"}), std::vector<std::string>{""});
    EXPECT_EQ(VykProject::evenScreenNames({"My Page", "mypage"}), (std::vector<std::string>{"My Page", "mypage2"}));
}

TEST(ProjectScreens, InsertPutsFirstAndRemoveLeavesGaps)
{
    VykProject p("P");
    p.addAllScreens([] {
        std::vector<std::unique_ptr<Screen>> v;
        v.push_back(page("a", 0, 1, "Home"));
        v.push_back(page("b", 0, 2, "Home"));
        return v;
    }());
    EXPECT_EQ(p.screens[1]->index, 1);
    EXPECT_EQ(p.screens[1]->name, "Home");  // appending leaves names alone
    p.insertScreen(page("n", 7, 3, "Home"));
    EXPECT_EQ(ids(p), (std::vector<std::string>{"n", "a", "b"}));
    EXPECT_EQ(p.screenIds, ids(p));
    EXPECT_EQ(p.screens[2]->index, 2);
    EXPECT_EQ(p.screens[2]->name, "Home3");
    p.removeScreens({"a"});
    EXPECT_EQ(p.screenIds, (std::vector<std::string>{"n", "b"}));
    EXPECT_EQ(p.screens[1]->index, 2);
}

TEST(ProjectQueries, PermissionAndPlaces)
{
    VykProject p("P", {.createdBy = Json{{"userId", "owner"}},
                       .settings = ProjectSettingsModel::fromJson(Json{{"collaborators",
                                                                        {{{"userId", "ed"}, {"email", "ed@x"}, {"permission", "editor"}},
                                                                         {{"email", "np@x"}, {"permission", "readOnly"}}}}})});
    EXPECT_EQ(p.getUserPermission("owner"), ProjectPermission::owner);
    EXPECT_EQ(p.getUserPermission("ed"), ProjectPermission::editor);
    EXPECT_FALSE(p.getUserPermission("np"));
    EXPECT_FALSE(p.getUserPermission(std::nullopt));
    EXPECT_EQ(VykProject::sanitizationPlace("Home", "Text", " "), "Home \u203A Text");
    EXPECT_EQ(VykProject::sanitizationPlace("Home", "Text", "title"), "Home \u203A Text \u203A title");
}

TEST(ProjectQueries, SheetCollectionsAreNotPersistedInTheProject)
{
    VykProject p("P");
    p.dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{Json{{"collection", "s"}, {"tabName", "T"}}}));
    p.dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{Json{{"collection", "x"}, {"source", {{"type", "sheets"}}}}}));
    EXPECT_TRUE(p.persistableDataCollectionsJson().empty());
    EXPECT_EQ(p.sheetsDataCollections().size(), 2u);
}

class AppsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *id : {"p1", "p2", "p3"})
            project.addAllScreens([&] {
                std::vector<std::unique_ptr<Screen>> v;
                v.push_back(page(id, 0, 1, id));
                return v;
            }());
    }
    Screen &screen(int i) { return *project.screens[size_t(i)]; }
    VykProject project{"Shop"};
};

TEST_F(AppsFixture, AddingAppsAndColours)
{
    ProjectApp *a = project.addApp("Admin", "Customer", {"p2", "missing"});
    ASSERT_EQ(project.apps.size(), 2u);
    EXPECT_EQ(project.defaultApp()->colorValue, 0xFF2563EBu);
    EXPECT_EQ(a->colorValue, 0xFFDB2777u);
    EXPECT_EQ(a->screenIds.items(), std::vector<std::string>{"p2"});
    EXPECT_EQ(a->entryScreenId, "p2");
    EXPECT_TRUE(a->settings);
    EXPECT_FALSE(project.scopeOf(project.defaultApp()).contains(screen(1)));
    EXPECT_EQ(project.scopeOf(a).displayName(), "Shop Admin");
    EXPECT_EQ(project.scopeOf(a).packageName(), "shop_admin");
    for (int i = 0; i < 6; ++i)
        project.addApp("App" + std::to_string(i), "", {});
    EXPECT_EQ(project.addApp("Ninth", "", {})->colorValue, 0xFF2563EBu);
}

TEST_F(AppsFixture, PageMembershipAcrossDefaultAndOtherApps)
{
    ProjectApp *a = project.addApp("Admin", "Customer", {"p1"});
    ProjectApp *def = project.defaultApp();
    EXPECT_TRUE(project.setScreenInApp(screen(0), def, true));
    EXPECT_TRUE(def->screenIds.contains("p1"));
    EXPECT_TRUE(a->screenIds.contains("p1"));
    EXPECT_TRUE(project.setScreenInApp(screen(0), a, false));
    EXPECT_FALSE(def->screenIds.contains("p1"));
    EXPECT_FALSE(a->screenIds.contains("p1"));
    EXPECT_TRUE(project.scopeOf(def).contains(screen(0)));
    EXPECT_FALSE(project.setScreenInApp(screen(0), def, false));
    EXPECT_EQ(project.scopeOf(a).outsideMessage(screen(0)), "\"p1\" is not part of Admin.");
}

TEST_F(AppsFixture, RemovingTheLastOtherAppMakesASingleAppProject)
{
    ProjectApp *a = project.addApp("Admin", "Customer", {"p3"});
    project.workingAppId = a->id;
    project.showingAllApps = true;
    project.removeApp(project.defaultApp());
    EXPECT_EQ(project.apps.size(), 2u);
    project.removeApp(a);
    EXPECT_TRUE(project.apps.empty());
    EXPECT_FALSE(project.workingAppId);
    EXPECT_FALSE(project.showingAllApps);
}

TEST_F(AppsFixture, AppNamesAndNewPageTargets)
{
    ProjectApp *a = project.addApp("Admin", "Customer", {});
    EXPECT_EQ(project.appNameError(""), "Enter a name");
    EXPECT_EQ(project.appNameError("admin"), "Another app already has this name");
    EXPECT_EQ(project.appNameError("Admin-"), "This name gives the same package as another app");
    EXPECT_FALSE(project.appNameError("Admin", a));

    ProjectApp *b = project.addApp("Kitchen", "", {});
    ProjectApp *c = project.addApp("Drivers", "", {});
    const NewScreenTarget target = project.newScreenTarget({b, c, b});
    EXPECT_EQ(target.apps.size(), 2u);
    const std::string bName = b->name;
    project.removeApp(b);
    project.removeApp(c);
    EXPECT_EQ(project.newScreenTargetError(target).value_or(""),
              "\"Kitchen\", \"Drivers\" are no longer an app of \"Shop\". Choose the app again.");
    EXPECT_FALSE(project.newScreenTargetError(project.newScreenTarget()));
    VykProject other("Other");
    EXPECT_EQ(other.newScreenTargetError(project.newScreenTarget()), "This page was requested for another project.");
    (void)bName;
}

TEST_F(AppsFixture, NewPagesGoToTheWorkingAppAndRunsNest)
{
    ProjectApp *a = project.addApp("Admin", "Customer", {});
    project.workingAppId = a->id;
    Screen *added = project.insertScreen(page("p4", 0, 5, "Orders"));
    EXPECT_TRUE(a->screenIds.contains("p4"));
    EXPECT_EQ(a->entryScreenId, "p4");
    EXPECT_EQ(project.editorScopeOf(added).app(), a);

    std::string seen;
    project.withExecutableApp(project.defaultApp(), [&] {
        seen = project.packageName();
        project.withExecutableApp(a, [&] { seen += "|" + project.packageName(); });
    });
    EXPECT_EQ(seen, "shop|shop_admin");
    EXPECT_TRUE(project.executions.empty());
    EXPECT_THROW(project.withExecutableApp(a, [] { throw AppException("boom"); }), AppException);
    EXPECT_TRUE(project.executions.empty());
    ProjectApp gone("x", "Gone");
    try {
        project.withExecutableApp(&gone, [] {});
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_STREQ(e.what(), "\"Gone\" is no longer an app of \"Shop\". Choose the app again.");
    }
}

TEST_F(AppsFixture, OverlappingAsynchronousRunsEndByIdentity)
{
    ProjectApp *a = project.addApp("Admin", "Customer", {});
    QTimer gate;
    gate.setSingleShot(true);
    std::vector<std::string> seen;
    // The first run is still waiting when the second ends; each removes
    // only its own execution.
    auto first = project.withExecutableAppAsync(a, [&]() -> QCoro::Task<void> {
        seen.push_back(project.packageName());
        co_await qCoro(&gate, &QTimer::timeout);
        seen.push_back(project.packageName());
    });
    EXPECT_EQ(project.executions.size(), 1u);
    testing::runTask(project.withExecutableAppAsync(project.defaultApp(), [&]() -> QCoro::Task<void> {
        seen.push_back(project.packageName());
        co_return;
    }));
    EXPECT_EQ(project.activeApp(), a);
    gate.start(0);
    testing::runTask(std::move(first));
    EXPECT_EQ(seen, (std::vector<std::string>{"shop_admin", "shop", "shop_admin"}));
    EXPECT_TRUE(project.executions.empty());
    EXPECT_THROW(testing::runTask(project.withExecutableAppAsync(a, []() -> QCoro::Task<void> {
                     throw AppException("boom");
                     co_return;
                 })),
                 AppException);
    EXPECT_TRUE(project.executions.empty());
}

TEST_F(AppsFixture, ForgettingPagesMovesTheEntryPage)
{
    ProjectApp *a = project.addApp("Admin", "Customer", {"p1", "p2"});
    a->afterLoginScreenId = "p1";
    project.forgetScreens({"p1"});
    EXPECT_EQ(a->entryScreenId, "p2");
    EXPECT_FALSE(a->afterLoginScreenId);
}

} // namespace
} // namespace brevane
