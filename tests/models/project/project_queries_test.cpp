#include "models/project/project_fixtures.h"

#include "common/app_exception.h"
#include "compiler/processor/processor.h"
#include "components/built_in/app_structure.h"
#include "components/rendering/preview_device.h"
#include "models/project/project_model.h"
#include "models/state_namespace.h"
#include "parameter/parameter.h"
#include "toolkit/material/theme_data.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

TEST(ProjectQueries, PreviewDevices)
{
    struct Case {
        const char *what;
        std::optional<std::string> previewDevice;
        std::optional<TargetPlatformSet> platforms;
        std::string config, compatible;
    };
    const std::string first = defaultPreviewDevices().front().name;
    const Case cases[] = {
        {"nothing chosen", std::nullopt, std::nullopt, first, first},
        {"unknown name", "Nokia 3310", TargetPlatformSet{TargetPlatformType::mobile}, first, first},
        {"known name, web only", "iPad Air", TargetPlatformSet{TargetPlatformType::web}, "iPad Air", "Web 720p"},
        {"desktop and tablet", std::nullopt, TargetPlatformSet{TargetPlatformType::desktop, TargetPlatformType::tablet},
         first, "iPad Pro 12.9\""},
    };
    EXPECT_EQ(first, "iPhone 15 Pro");
    EXPECT_EQ(defaultPreviewDevices().size(), 39u);
    for (const Case &c : cases) {
        VykProject p("P");
        p.previewDevice = c.previewDevice;
        p.platforms = c.platforms;
        EXPECT_EQ(p.previewDeviceConfig().name, c.config) << c.what;
        EXPECT_EQ(p.compatibleDevice().name, c.compatible) << c.what;
    }
}

TEST(ProjectQueries, ThemeOfTheAppRoot)
{
    const testing::CatalogueKinds catalogue;
    auto app = std::make_shared<CMaterialApp>();
    auto &mode = static_cast<ChoiceValueParameter &>(*app->parameters[CMaterialApp::themeModeIndex]);
    auto themeParameter = [&](int index) -> ComplexParameter & {
        return static_cast<ComplexParameter &>(*app->parameters[size_t(index)]);
    };
    toolkit::ThemeData light = toolkit::ThemeData::make({.primaryColor = toolkit::Color(0xFF112233)});
    toolkit::ThemeData dark = toolkit::ThemeData::make({.brightness = toolkit::Brightness::dark});
    themeParameter(CMaterialApp::themeIndex).valueBuilder = [&](const auto &) { return ParamValue(light); };
    auto &darkParameter = themeParameter(CMaterialApp::darkThemeIndex);
    darkParameter.enable = true;
    darkParameter.valueBuilder = [&](const auto &) { return ParamValue(dark); };

    EXPECT_FALSE(VykProject::themeOf(std::make_shared<CScaffold>()));
    ASSERT_TRUE(VykProject::themeOf(app));
    EXPECT_EQ(VykProject::themeOf(app)->primaryColor, toolkit::Color(0xFF112233));
    mode.selectedKey = "dark";
    EXPECT_EQ(VykProject::themeOf(app)->brightness, toolkit::Brightness::dark);
    darkParameter.valueBuilder = [](const auto &) { return ParamValue(int64_t(3)); };
    EXPECT_THROW(VykProject::themeOf(app), AppException);

    // The project asks the root of its active app scope.
    VykProject project("P");
    mode.selectedKey = "system";
    project.updateRoot(app);
    ASSERT_TRUE(project.currentTheme());
    EXPECT_EQ(project.currentTheme()->primaryColor, toolkit::Color(0xFF112233));
}

vyk::Value run(VykProject &project, const std::string &code)
{
    return project.processor()->executeCode(code, {.config = ProcessorConfig{.singleLineProcess = true, .returnOutput = true}}).value;
}

TEST(ProjectNamespaces, AppStateReadsAndWritesTheStateVariables)
{
    auto count = std::make_shared<StateVariableModel>("count", DataType::intType(), StateScope::app);
    count->setStoredValue(vyk::Value::integer(3));
    VykProject project("Shop");
    project.appState.put("count", count);
    project.refreshAppStateNamespace();
    EXPECT_EQ(run(project, "appState.count + 1").asInt(), 4);
    project.processor()->executeCode("appState.count = 9;");
    EXPECT_EQ(count->value().asInt(), 9);

    // A project made meanwhile takes the scope over; publishing gives the
    // namespaces back with the open project's state.
    {
        VykProject other("Other");
        EXPECT_THROW(run(project, "appState.count"), VykProcessError);
        project.publishVariables();
    }
    EXPECT_EQ(run(project, "appState.count").asInt(), 9);
}

TEST(ProjectNamespaces, AuthFollowsTheSignInRuntime)
{
    VykProject project("Shop");
    EXPECT_FALSE(run(project, "Auth.isLoggedIn").asBool());
    EXPECT_TRUE(run(project, "Auth.user == null").asBool());
    appAuthStateHook() = [](const VykProject &) {
        return AppAuthSnapshot{.isLoggedIn = true, .user = AppAuthUserSnapshot{.id = "u1", .email = "a@b.c"}};
    };
    EXPECT_TRUE(run(project, "Auth.isLoggedIn").asBool());
    EXPECT_EQ(vyk::toUtf8(run(project, "Auth.user.email").asString()), "a@b.c");
    appAuthStateHook() = nullptr;
    // "Auth" survives the end of a run; "appState" does not need to.
    project.processor()->destroyProcess();
    EXPECT_NE(project.processor()->findVariable("Auth"), nullptr);
}

} // namespace
} // namespace brevane
