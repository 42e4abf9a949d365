#include <gtest/gtest.h>

#include "models/project/app_scope.h"
#include "models/project/project_model.h"

#include "components/built_in/app_structure.h"
#include "common/app_exception.h"
#include "models/project/project_app.h"

namespace brevane {
namespace {

Json app(std::string id)
{
    return Json{{"id", id}, {"name", id}};
}

TEST(ProjectAppList, OnlyValidListsGiveApps)
{
    struct Row {
        const char *name;
        Json value;
        size_t apps;
    };
    const Row rows[] = {
        {"not a list", Json::object(), 0},
        {"single app", Json::array({app("default")}), 0},
        {"duplicate ids", Json::array({app("default"), app("a"), app("a")}), 0},
        {"no default", Json::array({app("a"), app("b")}), 0},
        {"valid", Json::array({app("default"), app("a")}), 2},
        {"entries without text id skipped", Json::array({app("default"), Json{{"id", 3}}, 7, app("b")}), 2},
    };
    for (const Row &row : rows)
        EXPECT_EQ(ProjectApp::listFromJson(row.value).size(), row.apps) << row.name;
}

TEST(ProjectAppJson, RoundTripKeepsKeyOrderAndOmitsDefaultAppExtras)
{
    Json stored = Json::parse(R"J({"id":"admin","name":"Admin","color":4280191205,"screenIds":["p1","p2"],
        "entryScreenId":"p1","afterLoginScreenId":"p2",
        "version":{"name":"2.0.0","code":5,"buildNumber":7,"createdAt":"Timestamp(seconds=10, nanoseconds=0)",
                   "updatedAt":"Timestamp(seconds=20, nanoseconds=0)","published":true},
        "settings":{"authenticationEnabled":true,"authenticationProvider":"supabase","usersCollectionName":"users",
                    "systemDesign":{"primary":"#fff"},"themePresetId":"ocean","preservedThemeSystemDesign":{"a":1}},
        "platforms":["web","mobile"]})J");
    auto root = std::make_shared<CMaterialApp>();
    root->setId("x");
    stored["rootComponent"] = root->toJson();
    const ProjectApp a = ProjectApp::fromJson(stored);
    Json expected = stored;
    expected["platforms"] = Json::array({"mobile", "web"});
    EXPECT_EQ(a.toJson().dump(), expected.dump());

    ProjectApp def = ProjectApp::fromJson(stored);
    def.id = "default";
    const Json written = def.toJson();
    EXPECT_FALSE(written.contains("settings"));
    EXPECT_FALSE(written.contains("platforms"));
    EXPECT_FALSE(written.contains("rootComponent"));
    EXPECT_TRUE(written.contains("version"));

    EXPECT_THROW(ProjectApp::fromJson(Json{{"id", 1}}), AppException);
    const ProjectApp loose = ProjectApp::fromJson(Json{{"id", "x"}, {"name", 3}, {"color", "red"}, {"platforms", {"tv", "web"}}});
    EXPECT_EQ(loose.name, "");
    EXPECT_FALSE(loose.colorValue);
    EXPECT_EQ(*loose.platforms, TargetPlatformSet{TargetPlatformType::web});
}

TEST(ProjectAppClone, MapsPageIdsAndDropsUnmapped)
{
    ProjectApp a("shop", "Shop");
    a.screenIds.insert("p1");
    a.screenIds.insert("gone");
    a.entryScreenId = "gone";
    a.afterLoginScreenId = "p1";
    a.settings = ProjectAppSettings::fromJson(Json{{"authenticationEnabled", true}, {"systemDesign", {{"a", 1}}}});
    const ProjectApp copy = a.clone({{"p1", "n1"}});
    EXPECT_EQ(copy.screenIds.items(), std::vector<std::string>{"n1"});
    EXPECT_FALSE(copy.entryScreenId);
    EXPECT_EQ(copy.afterLoginScreenId, "n1");
    EXPECT_TRUE(copy.settings->authenticationEnabled());
    EXPECT_EQ(copy.settings->systemDesign(), (Json{{"a", 1}}));
}

// The shell tree is kept as stored until the app's scope reads it with the
// project; a copy carries the tree as it stands.
TEST(ProjectAppShell, StoredUntilReadThroughTheScope)
{
    const Json shell{{"name", "NoSuchKind"}, {"id", "s1"}, {"extra", {{"kept", true}}}};
    VykProject project("Shop");
    project.addApp("Admin", "Customer", {});
    ProjectApp &admin = *project.apps[1];
    admin.materializedRoot = nullptr; // as read from a document
    admin.rootJson = shell;
    const ProjectApp read = ProjectApp::fromJson(admin.toJson());
    EXPECT_EQ(read.rootJson, shell);
    EXPECT_FALSE(read.materializedRoot);
    EXPECT_EQ(read.clone({}).rootJson, shell);

    // Materialized once and then written from the tree.
    ComponentPtr tree = project.scopeOf(&admin).rootComponent();
    ASSERT_TRUE(tree);
    EXPECT_EQ(project.scopeOf(&admin).rootComponent(), tree);
    EXPECT_EQ(admin.clone({}).rootJson, tree->toJson());
    EXPECT_EQ(admin.toJson()["rootComponent"], tree->toJson());
}

TEST(VykVersionInfo, ReadsDefaultsAndRejectsWrongTypes)
{
    const VykVersionInfo v = VykVersionInfo::fromJson(Json{{"code", 5}});
    EXPECT_EQ(v.name, "1.0.0");
    EXPECT_EQ(v.buildNumber, 5);
    EXPECT_EQ(VykVersionInfo::fromJson(Json::array()).code, 1);
    for (const Json &bad : {Json{{"name", 1}}, Json{{"code", "1"}}, Json{{"buildNumber", 1.5}}, Json{{"published", "yes"}}})
        EXPECT_THROW(VykVersionInfo::fromJson(bad), AppException) << bad.dump();
    const VykVersionInfo next = v.copyWith("1.1.0", 9);
    EXPECT_EQ(next.code, 5);
    EXPECT_EQ(next.buildNumber, 9);
    EXPECT_EQ(next.createdAt, v.createdAt);
}

TEST(ProjectAppPalette, NextFreeSkipsUsedColours)
{
    EXPECT_EQ(ProjectAppPalette::nextFree({0xFF2563EB, 0xFF059669, std::nullopt}), 0xFFDB2777u);
    std::vector<std::optional<uint32_t>> all;
    for (const auto &e : ProjectAppPalette::entries())
        all.push_back(e.value);
    EXPECT_EQ(ProjectAppPalette::nextFree(all), 0xFF2563EBu);
    all.push_back(0xFF000000);
    EXPECT_EQ(ProjectAppPalette::nextFree(all), 0xFFDB2777u);
}

TEST(TargetPlatformType, NamesReadWithoutRegardToCase)
{
    EXPECT_EQ(targetPlatformFromName("Web"), TargetPlatformType::web);
    EXPECT_EQ(targetPlatformFromName("watch"), TargetPlatformType::mobile);
    EXPECT_EQ(platformTypeText(PlatformType::desktop), "PlatformType.desktop");
}

} // namespace
} // namespace brevane
