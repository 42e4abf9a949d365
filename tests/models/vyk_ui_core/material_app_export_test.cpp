#include "models/vyk_ui_core/test_kinds.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "components/built_in/app_structure.h"
#include "models/project/project_model.h"
#include "models/project/project_shell_export.h"
#include "models/screen_model.h"
#include "models/actions/action_model.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using dart_syntax::checkDartExpression;
using dart_syntax::describeErrors;

TEST(MaterialAppExport, HomeGetsAContextAndTheAppItsArguments)
{
    auto app = std::make_shared<CMaterialApp>();
    app->parameters[CMaterialApp::titleIndex]->compiler.code = "'Shop'";
    app->updateChildWitKey("home", testing::make("Text"));

    // Without a project: the parameters and the wrapped home only.
    const std::string bare = app->exportCode(nullptr);
    EXPECT_EQ(bare.rfind("MaterialApp(title:\"Shop\",", 0), 0u) << bare;
    EXPECT_NE(bare.find("home:Builder(builder: (context) => Text("), std::string::npos) << bare;
    EXPECT_EQ(bare.find("navigatorKey"), std::string::npos) << bare;
    // The theme that is switched on but sets nothing writes no argument.
    EXPECT_EQ(bare.find("theme:"), std::string::npos) << bare;
    EXPECT_EQ(describeErrors(checkDartExpression(bare)), "") << bare;

    // With a project: the app-level arguments follow the slots.
    VykProject project("Shop");
    const std::string full = app->exportCode(&project);
    const std::string material = AppConfigCode::generateMaterialCode(project);
    ASSERT_GE(full.size(), material.size() + 1);
    EXPECT_EQ(full.substr(full.size() - material.size() - 1), material + ")") << full;
    EXPECT_EQ(full.rfind("MaterialApp(", 0), 0u) << full;
    EXPECT_EQ(describeErrors(checkDartExpression(full)), "") << full;
}

TEST(MaterialAppExport, FollowsTheExportedThemeModeWithADarkModeAction)
{
    VykProject project("Shop");
    std::vector<std::unique_ptr<Screen>> pages;
    pages.push_back(Screen::otherScreen("Home", &project, 0));
    pages.back()->onPageLoad.push_back(ActionModel::fromJson(Json{{"type", "setDarkMode"}}));
    project.addAllScreens(std::move(pages));
    ASSERT_TRUE(SetDarkModeAction::usesExportedThemeController(project));

    struct Case {
        const char *label;
        std::optional<std::string> mode;
    };
    for (const Case &c : {Case{"chosen mode", "dark"}, Case{"no mode written", std::nullopt}}) {
        SCOPED_TRACE(c.label);
        auto app = std::make_shared<CMaterialApp>();
        auto &mode = dynamic_cast<ChoiceValueParameter &>(*app->parameters[CMaterialApp::themeModeIndex]);
        mode.selectedKey = c.mode ? Json(*c.mode) : Json();
        mode.defaultValue = std::nullopt;
        const std::string code = app->exportCode(&project);
        EXPECT_EQ(code.rfind("ValueListenableBuilder<ThemeMode>(valueListenable: appThemeMode, builder: "
                             "(context, themeMode, child) => MaterialApp(",
                             0),
                  0u)
            << code;
        // One mode argument, the notifier's.
        EXPECT_NE(code.find("themeMode: themeMode,"), std::string::npos) << code;
        EXPECT_EQ(code.find("ThemeMode.dark"), std::string::npos) << code;
        EXPECT_EQ(describeErrors(checkDartExpression(code)), "") << code;
    }
}

} // namespace
} // namespace brevane
