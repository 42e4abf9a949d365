#include "compiler/dart_syntax/dart_syntax.h"
#include "common/logger.h"
#include "components/built_in/app_structure.h"
#include "models/page_parameter_model.h"
#include "models/project/project_model.h"
#include "models/project/project_shell_export.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/component_export.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

TEST(ProjectShellExport, ExtensionsFileParsesAndHoldsItsHelpers)
{
    const std::string &text = projectExtensionsCode();
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDart(text)), "");
    EXPECT_EQ(text.rfind("    import 'package:intl/intl.dart';\n    import '../main.dart';\nextension MyNum on num {", 0), 0u);
    for (const char *piece : {"double get w => dw*toDouble();", "T bvDefaultIfNull<T>(T? value, T Function() fallback)",
                              "String bvTextReplace(String text, String from, String to) => text.replaceAll(from, to);\n"}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
}

Screen *addPage(VykProject &project, const std::string &name)
{
    std::vector<std::unique_ptr<Screen>> pages;
    pages.push_back(Screen::otherScreen(name, &project, static_cast<int64_t>(project.screens.size())));
    Screen *page = pages.back().get();
    project.addAllScreens(std::move(pages));
    return page;
}

TEST(ProjectShellExport, EntryFileStartsTheAppAtTheEndOfMain)
{
    VykProject project("Shop");
    std::vector<std::string> printed;
    auto previous = setDebugPrintSink([&](std::string_view l) { printed.emplace_back(l); });
    EXPECT_EQ(projectEntryCode(project), "");
    setDebugPrintSink(previous);
    EXPECT_EQ(printed, (std::vector<std::string>{"Configure Main-Screen to Specify entrypoint of Project!!"}));

    project.mainScreen = addPage(project, "Home");
    addPage(project, "Cart");
    struct Case {
        const char *name;
        std::string code;
        std::string expected;
    };
    const Case cases[] = {
        {"no main", "int x = 1;\n", "      void main(){\n      \nrunApp(MaterialApp(home:App.pageBuilders.home(),"},
        {"brace after a statement", "void main() {\n  print(1);}\n", "  print(1);\nrunApp(MaterialApp(home:"},
    };
    for (const Case &c : cases) {
        project.actionCode = c.code;
        std::string text = projectEntryCode(project);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << "\n" << text;
        EXPECT_NE(text.find("import '" + project.screens[1]->importUri() + "';"), std::string::npos) << c.name;
        EXPECT_NE(text.find("late double dw;"), std::string::npos) << c.name;
        EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDart(text)), "") << c.name << "\n" << text;
    }

    // The project's MaterialApp gives the app its arguments.
    auto app = std::make_shared<CMaterialApp>();
    app->parameters[CMaterialApp::titleIndex]->compiler.code = "'Shop'";
    project.updateRoot(app);
    project.actionCode = "void main() {}";
    const std::string withApp = projectEntryCode(project);
    EXPECT_NE(withApp.find("runApp(MaterialApp(title:\"Shop\",themeMode:ThemeMode.light,home:"
                           "App.pageBuilders.home(),navigatorKey: appNavigatorKey,\n    ),);"),
              std::string::npos)
        << withApp;
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDart(withApp)), "") << withApp;

    PageParameterModel id = PageParameterModel::fromJson(Json{{"name", "orderId"}, {"dataType", "String"}});
    project.mainScreen->pageParameters.put("orderId", id);
    try {
        (void)projectEntryCode(project);
        FAIL() << "expected an export error";
    } catch (const ExportGenerationError &e) {
        EXPECT_EQ(e.phase(), "entry page");
        EXPECT_EQ(e.reason(), "The main page \"Home\" is opened without arguments but requires \"orderId\". Give "
                              "those Page Parameters default values, make them optional, or choose another main page.");
    }
}

} // namespace
} // namespace brevane
