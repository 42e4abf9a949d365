#include "models/vyk_ui_core/test_kinds.h"
#include "project_fixtures.h"

#include "common/logger.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "components/built_in/app_structure.h"
#include "models/model_scopes.h"
#include "models/page_parameter_model.h"
#include "models/project/project_model.h"
#include "models/project/project_shell_export.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/screen_model.h"
#include "models/variable_model.h"
#include "models/actions/action_model.h"
#include "models/vyk_ui_core/data_binder.h"
#include "models/vyk_ui_core/component/component_export.h"

#include <gtest/gtest.h>

#include "models/actions/vyk_event.h"

namespace brevane {
namespace {

using dart_syntax::checkDart;
using dart_syntax::describeErrors;

Screen *addPage(VykProject &project, const std::string &name)
{
    std::vector<std::unique_ptr<Screen>> pages;
    pages.push_back(Screen::otherScreen(name, &project, static_cast<int64_t>(project.screens.size())));
    Screen *page = pages.back().get();
    project.addAllScreens(std::move(pages));
    return page;
}

// A button whose onPressed runs the given stored actions.
ComponentPtr buttonWith(const Json &actions)
{
    auto button = std::make_shared<testing::TElevatedButton>();
    for (const Json &a : actions)
        button->actionList().push_back(ActionModel::fromJson(a, "onPressed"));
    return button;
}

const std::string kImports = "import 'package:flutter/material.dart';\n"
                             "    import 'package:google_fonts/google_fonts.dart';\n"
                             "    import 'package:intl/intl.dart';\n"
                             "    import 'dart:convert';\n"
                             "    \n"
                             "    import 'package:flutter_animate/flutter_animate.dart';\n"
                             "    import 'package:shop/common/ionicons.dart';\n"
                             "    import 'dart:math';\n"
                             "    import 'package:shop/dependency/dependency.dart';\n"
                             "    import 'package:shop/main.dart';\n"
                             "    "
                             "import 'package:shop/common/widgets/dashed_line.dart';\n"
                             "import 'package:shop/common/widgets/data_loader.dart';\n"
                             "import 'package:shop/common/widgets/sheet_collection_loader_binding.dart';\n"
                             "import 'package:shop/common/widgets/animated_dialog.dart';\n"
                             "import 'package:shop/common/widgets/material_alert_dialog.dart';\n"
                             "import 'package:shop/common/widgets/date_time_picker_tile.dart';\n"
                             "import 'package:shop/common/widgets/searchable_dropdown.dart';\n"
                             "import 'package:shop/common/widgets/vyk_data_table.dart';\n"
                             "import 'package:shop/common/widgets/vyk_date_range_field.dart';\n"
                             "import 'package:shop/common/widgets/vyk_tag_picker.dart';\n"
                             "import 'package:shop/common/widgets/vyk_quantity_stepper.dart';\n"
                             "import 'package:shop/common/widgets/vyk_stepper.dart';\n"
                             "import 'package:shop/common/widgets/vyk_reorderable_list.dart';\n"
                             "import 'package:shop/common/widgets/vyk_rating_input.dart';\n"
                             "import 'package:shop/common/widgets/vyk_calendar_view.dart';\n"
                             "import 'package:shop/common/widgets/vyk_tree_view.dart';\n"
                             "import 'package:shop/common/widgets/vyk_choice_chips.dart';\n"
                             "import 'package:shop/common/widgets/vyk_carousel.dart';\n"
                             "\n"
                             "import 'package:shop/data/apis.dart';\n"
                             "import 'package:shop/common/extensions.dart';\n"
                             "import 'package:shop/common/methods.dart';";

TEST(ProjectShellExport, ExtensionsFileParsesAndHoldsItsHelpers)
{
    const std::string &text = projectExtensionsCode();
    EXPECT_EQ(describeErrors(checkDart(text)), "");
    EXPECT_EQ(text.rfind("    import 'package:intl/intl.dart';\n    import '../main.dart';\nextension MyNum on num {", 0), 0u);
    for (const char *piece : {"double get w => dw*toDouble();", "T bvDefaultIfNull<T>(T? value, T Function() fallback)",
                              "String bvTextReplace(String text, String from, String to) => text.replaceAll(from, to);\n"}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
}

TEST(ProjectShellExport, EntryFileOfAPlainProjectIsExact)
{
    VykProject project("Shop");
    project.mainScreen = addPage(project, "Home");
    project.actionCode = "void main() {\n  print(1);}\n";
    const std::string text = projectEntryCode(project);
    EXPECT_EQ(text, kImports +
                        "\n      import 'package:shop/ui/page/home.dart';\n"
                        "      import 'package:shop/ui/page/home.dart';\n\n"
                        "      late double dw;\nlate double dh;\n      \n      \n"
                        "\nvoid main() {\n  print(1);\n"
                        "runApp(MaterialApp(home:App.pageBuilders.home(),navigatorKey: appNavigatorKey,\n    \n    "
                        "onGenerateRoute: (settings) {\n        if (settings.name == App.pages.home) { return "
                        "MaterialPageRoute(builder: (context) => App.pageBuilders.home(), settings: settings); }\n"
                        "        return null;\n      },\n    ),);}\n\n");
    EXPECT_EQ(describeErrors(checkDart(text)), "") << text;
}

TEST(ProjectShellExport, EntryFilePlacesTheStartInMain)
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
        {"no main", "int x = 1;\n", "int x = 1;\n\n      void main(){\n      \nrunApp(MaterialApp(home:"},
        {"arrow main", "void main() => print(1);\n", "void main() {\n  print(1);\n\nrunApp(MaterialApp(home:"},
        {"template marker", "void main() {\n  print('{{x}}');\n}\n", "print('${x}');\n\nrunApp("},
        {"unbalanced marker", "void main() {\n  print('{{x');\n}\n",
         "\n      \n      void main(){\n      \nrunApp(MaterialApp("},
    };
    for (const Case &c : cases) {
        project.actionCode = c.code;
        const std::string text = projectEntryCode(project);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << "\n" << text;
        EXPECT_NE(text.find("import 'package:shop/ui/page/cart.dart';"), std::string::npos) << c.name;
        EXPECT_EQ(describeErrors(checkDart(text)), "") << c.name << "\n" << text;
    }

    PageParameterModel id = PageParameterModel::fromJson(Json{{"name", "orderId"}, {"dataType", "String"}});
    project.mainScreen->pageParameters.put("orderId", id);
    try {
        (void)projectEntryCode(project);
        FAIL() << "expected an export error";
    } catch (const ExportGenerationError &e) {
        EXPECT_EQ(e.phase(), "entry page");
        EXPECT_EQ(e.what(), std::string("page \"Home\": The main page \"Home\" is opened without arguments but requires "
                                        "\"orderId\". Give those Page Parameters default values, make them optional, "
                                        "or choose another main page."));
    }
}

TEST(ProjectShellExport, EntryFileVariablesAndAppKinds)
{
    testing::registerTestKinds();
    VykProject project("Shop");
    project.mainScreen = addPage(project, "Home");
    addPage(project, "Cart");
    for (const char *name : {"state", "context", "dw", "tabletWidthLimit"}) {
        VariableModel::Options options;
        options.uiAttached = true;
        options.initialValue = "1";
        project.putVariable(std::make_shared<VariableModel>(name, DataType::intType(), options));
    }
    project.actionCode = "void main() {}";
    const std::string plain = projectEntryCode(project);
    EXPECT_NE(plain.find("late double dw;\nlate double dh;\n       int tabletWidthLimit = 1;\n"), std::string::npos)
        << plain;
    for (const char *hidden : {" state =", " context =", " dw ="})
        EXPECT_EQ(plain.find(hidden), std::string::npos) << hidden;

    // The project's MaterialApp gives its arguments; a theme change anywhere
    // wraps it so that it follows the exported theme controller.
    auto app = std::make_shared<CMaterialApp>();
    app->parameters[CMaterialApp::titleIndex]->compiler.code = "'Shop'";
    dynamic_cast<ChoiceValueParameter &>(*app->parameters[CMaterialApp::themeModeIndex]).selectedKey = "dark";
    project.updateRoot(app);
    project.screens[1]->onPageLoad.push_back(ActionModel::fromJson(
        Json{{"type", "loop"}, {"body", Json::array({Json{{"type", "setDarkMode"}}})}}));
    const std::string themed = projectEntryCode(project);
    EXPECT_NE(themed.find("appThemeMode.value = ThemeMode.dark;\nrunApp(ValueListenableBuilder<ThemeMode>("
                          "valueListenable: appThemeMode, builder: (context, themeMode, child) => MaterialApp(title:"
                          "\"Shop\",themeMode: themeMode,home:App.pageBuilders.home(),"
                          "navigatorKey: appNavigatorKey,"),
              std::string::npos)
        << themed;
    EXPECT_NE(themed.find("      },\n    )),);"), std::string::npos) << themed;
    EXPECT_EQ(describeErrors(checkDart(themed)), "") << themed;
    // An app that writes no theme mode of its own still follows the
    // controller.
    project.updateRoot(std::make_shared<CMaterialApp>());
    const std::string followed = projectEntryCode(project);
    EXPECT_NE(followed.find("appThemeMode.value = ThemeMode.light;\n"), std::string::npos) << followed;
    EXPECT_NE(followed.find("themeMode: themeMode,home:App.pageBuilders.home(),"), std::string::npos) << followed;
    EXPECT_EQ(describeErrors(checkDart(followed)), "") << followed;

    // A main page that brings its own app is started as it is, and only its
    // own file is imported.
    project.mainScreen->updateRoot(std::make_shared<CMaterialApp>());
    const std::string own = projectEntryCode(project);
    EXPECT_NE(own.find("appThemeMode.value = ThemeMode.light;\nrunApp(App.pageBuilders.home(),);"), std::string::npos)
        << own;
    EXPECT_EQ(own.find("cart.dart"), std::string::npos);
    EXPECT_EQ(describeErrors(checkDart(own)), "") << own;
}

TEST(ProjectShellExport, PageRoutesBuildersAndRouteGenerator)
{
    VykProject project("Shop");
    Screen *home = addPage(project, "Home");
    Screen *detail = addPage(project, "Order Detail");
    Screen *edit = addPage(project, "Edit");
    detail->pageParameters.put("count", PageParameterModel::fromJson(Json{
                                            {"name", "count"}, {"dataType", "int"}, {"isRequired", true}, {"defaultValue", "0"}}));
    edit->pageParameters.put("orderId", PageParameterModel::fromJson(Json{
                                            {"name", "orderId"}, {"dataType", "String"}, {"isRequired", true}, {"defaultValue", "  "}}));
    struct Case {
        Screen *page;
        const char *route;
        const char *builder;
    };
    const Case cases[] = {
        {home, "final String home = 'home';", "material.Widget home() => const Home();"},
        {detail, "final String orderDetail = 'order_detail';",
         "material.Widget orderDetail({int? count = 0}) => OrderDetail(count: count);"},
        {edit, "final String edit = 'edit';", "material.Widget edit({required String orderId}) => Edit(orderId: orderId);"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PageTargetExport::routeDeclaration(*c.page), c.route);
        EXPECT_EQ(PageTargetExport::builderDeclaration(*c.page), c.builder);
    }
    EXPECT_FALSE(PageTargetExport::isNamedRoute(*edit));
    const std::string expected =
        "onGenerateRoute: (settings) {\n        if (settings.name == App.pages.home) { return MaterialPageRoute(builder: "
        "(context) => App.pageBuilders.home(), settings: settings); } else if (settings.name == App.pages.orderDetail) "
        "{ return MaterialPageRoute(builder: (context) => App.pageBuilders.orderDetail(), settings: settings); }\n"
        "        return null;\n      },\n    ";
    EXPECT_EQ(PageTargetExport::onGenerateRouteCode(project), expected);
    EXPECT_EQ(AppConfigCode::generateMaterialCode(project), "navigatorKey: appNavigatorKey,\n    \n    " + expected);
    EXPECT_EQ(describeErrors(dart_syntax::checkDartExpression("MaterialApp(" + AppConfigCode::generateMaterialCode(project) + ")")), "");

    // With sign-in every routed page is guarded; the after-login page gets
    // its route.
    home->pageAccess = PageAccess::authenticated;
    project.settings.setAfterLoginScreenId(detail->id());
    const std::string signedIn = AppConfigCode::generateMaterialCode(project);
    EXPECT_NE(signedIn.find("initialRoute: AuthRuntime.initialRoute,\n    routes: <String, WidgetBuilder>{"
                            "AuthRuntime.afterLoginRoute: (_) => AuthPageGuard(pageId: '" +
                            detail->id() + "', child: App.pageBuilders.orderDetail()),},\n    onGenerateRoute"),
              std::string::npos)
        << signedIn;
    EXPECT_NE(signedIn.find("builder: (context) => AuthPageGuard(pageId: '" + home->id() +
                            "', child: App.pageBuilders.home()), settings"),
              std::string::npos);
    EXPECT_EQ(describeErrors(dart_syntax::checkDartExpression("MaterialApp(" + signedIn + ")")), "") << signedIn;
    // The entry page is never guarded.
    EXPECT_EQ(PageTargetExport::entryPageExpression(*home), "App.pageBuilders.home()");
}

TEST(ProjectShellExport, DependencyFileRegistriesAndNavigator)
{
    testing::CatalogueKinds kinds;
    VykProject project("Shop");
    addPage(project, "Home");
    Screen *detail = addPage(project, "Detail");
    detail->pageParameters.put("id", PageParameterModel::fromJson(Json{{"name", "id"}, {"dataType", "String"}}));
    project.customComponents.push_back(CustomComponent::fromJson(
        Json{{"id", "c1"},
             {"name", "price tag"},
             {"type", "stateless"},
             {"arguments", Json::array({Json{{"name", "amount"}, {"dataType", "double"}, {"value", "1.5"}}})}},
        &project));
    // A custom component named like a catalogue kind hides that toolkit class.
    project.customComponents.push_back(
        CustomComponent::fromJson(Json{{"id", "c2"}, {"name", "Container"}, {"type", "stateless"}}, &project));

    const std::string text = projectDependencyCode(project);
    EXPECT_EQ(describeErrors(checkDart(text)), "") << text;
    const std::string pieces[] = {
        "    import 'package:flutter/material.dart' hide Container;\n",
        "import 'package:shop/ui/common/price_tag.dart';\nimport 'package:shop/ui/common/container.dart';\n"
        "    import 'package:flutter/material.dart' as material;\n    import 'package:shop/ui/page/home.dart';\n"
        "import 'package:shop/ui/page/detail.dart';\n    export 'package:shop/common/app_navigator.dart';\n\n"
        "    final refreshNotifiers",
        "   class Pages{\n   final String home = 'home';\nfinal String detail = 'detail';\n   }\n",
        "   class PageBuilders{\n   material.Widget home() => const Home();\n"
        "material.Widget detail({required String id}) => Detail(id: id);\n   }\n",
        "   class CustomWidgets{\n   Widget priceTag({double amount=1.5}) => PriceTag(amount: amount);\n"
        "Widget container() => Container();\n   }\n",
        "     static Future<dynamic> push(BuildContext context, dynamic route, [arguments]) {\n       \n       if (route is String)",
        "    static Apis get apis => myApis;\n\n    \n  /// Context",
        "dynamic res(dynamic large,dynamic medium,[dynamic small]){\n  if (dw > tabletWidthLimit)",
        "void closeEndDrawer(BuildContext context) {\n  Scaffold.of(context).closeEndDrawer();\n}\n",
    };
    for (const std::string &piece : pieces)
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n----\n" << text;

    // Sign-in marks every push; Firebase adds the store getter.
    detail->pageAccess = PageAccess::unauthenticatedOnly;
    project.settings = ProjectSettingsModel::fromJson(
        Json{{"firebaseEnabled", true}, {"firebaseConnect", Json{{"json", Json{{"apiKey", "k"}}}}}});
    const std::string signedIn = projectDependencyCode(project);
    EXPECT_EQ(describeErrors(checkDart(signedIn)), "");
    size_t marks = 0;
    for (size_t at = signedIn.find("       AuthRuntime.markExplicitNavigation();\n"); at != std::string::npos;
         at = signedIn.find("       AuthRuntime.markExplicitNavigation();\n", at + 1))
        ++marks;
    EXPECT_EQ(marks, 4u);
    EXPECT_NE(signedIn.find("    static FirebaseFirestore get firestore => FirebaseFirestore.instance;\n"), std::string::npos);
    EXPECT_NE(signedIn.find("import 'package:shop/common/firebase_lib.dart';\n    import 'dart:math';"), std::string::npos);
    EXPECT_NE(signedIn.find("\nimport 'package:shop/common/auth_runtime.dart';\n"), std::string::npos);
}

TEST(ProjectShellExport, CommonMethodsGatherSharedCodeOnce)
{
    VykProject project("Shop");
    Screen *home = addPage(project, "Home");
    home->updateRoot(buttonWith(Json::array({Json{{"type", "copyToClipboard"}},
                                             Json{{"type", "conditional"},
                                                  {"true", Json::array({Json{{"type", "set_dark_mode"}}})}}})));
    home->onPageLoad.push_back(ActionModel::fromJson(Json{{"type", "deepLinking"}}));
    project.events.push_back(VykEvent::fromJson(Json{{"id", "e1"},
                                  {"actions", Json::array({Json{{"type", "setDarkMode"}}, Json{{"type", "hapticFeedback"}},
                                                           Json{{"type", "colorPicker"}}, Json{{"type", "colorPicker"}}})}}, ""));

    auto runAfterBuild = std::make_shared<VykFunction>();
    runAfterBuild->name = "runAfterBuild";
    VykArgument callback;
    callback.name = "callback";
    callback.dataType = DataType::dynamicType();
    runAfterBuild->arguments.push_back(callback);
    runAfterBuild->exportConfig = ExportConfig{"WidgetsBinding.instance.addPostFrameCallback((_) => callback());",
                                               {"package:flutter/material.dart"}};
    Processor::commonFunctions()["runAfterBuild"] = runAfterBuild;
    const std::string text = projectCommonMethods(project);
    Processor::commonFunctions().erase("runAfterBuild");

    EXPECT_EQ(text, "     import 'package:flutter/material.dart';\nimport 'package:flutter/services.dart';\n"
                    "import 'package:url_launcher/url_launcher.dart';\n    \n    "
                    "runAfterBuild(callback){\n  WidgetsBinding.instance.addPostFrameCallback((_) => callback());\n  }\n  "
                    "\n\n    " +
                        SetDarkModeAction::commonImplementationCode() + "\n\n" +
                        ActionExportCodeConfig::of(ActionModel::fromJson(Json{{"type", "color_picker"}}))
                            ->commonImplementationCode +
                        "\n    ");
    EXPECT_EQ(describeErrors(checkDart(text)), "") << text;
}

TEST(ProjectShellExport, CalledEventsAndExportId)
{
    VykProject project("Shop");
    project.id = "p1";
    Screen *home = addPage(project, "Home");
    auto trigger = [](const char *id) { return Json{{"type", "triggerEvent"}, {"eventId", id}}; };
    home->onPageLoad.push_back(ActionModel::fromJson(trigger("a")));
    project.events.push_back(VykEvent::fromJson(Json{{"id", "a"}, {"actions", Json::array({trigger("b")})}}, ""));
    project.events.push_back(VykEvent::fromJson(Json{{"id", "b"}, {"actions", Json::array({trigger("a"), trigger("gone")})}}, ""));
    project.events.push_back(VykEvent::fromJson(Json{{"id", "unused"}, {"actions", Json::array({trigger("never")})}}, ""));
    EXPECT_EQ(calledEventIds(project), (std::set<std::string>{"a", "b", "gone"}));

    EXPECT_EQ(exportProjectId(project), "p1");
    VykProject clone("Shop");
    clone.id = "copy";
    clone.sanitizedFrom = &project;
    EXPECT_EQ(exportProjectId(clone), "p1");
    clone.publishIdOverride = "p1-app2";
    EXPECT_EQ(exportProjectId(clone), "p1-app2");
}

TEST(ProjectShellExport, StateReferencesBecomeDart)
{
    VykProject project("Shop");
    project.appState.put("cart", std::make_shared<StateVariableModel>("cart", DataType::intType(), StateScope::app));
    StateExportRewriter::StateMap page;
    page.put("count", std::make_shared<StateVariableModel>("count", DataType::intType(), StateScope::page));
    auto order = std::make_shared<StateVariableModel>("order", DataType::dynamicType(), StateScope::page);
    order->recordCollection = "orders";
    page.put("order", order);
    NamedMap<PageParameterModel> parameters;
    parameters.put("id", PageParameterModel::fromJson(Json{{"name", "id"}, {"dataType", "String"}}));
    struct Case {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"appState.cart + appState.other", "AppState.instance.cart + appState.other"},
        {"pageState.count; pageState.order.total; pageState.order..x", "count; order?.total; order..x"},
        {"params.id + pageParams.id + params.missing", "widget.id + widget.id + params.missing"},
        {"actionOutputs.result1", "result1"},
        {"myappState.cart + x.pageState.count + pageState.1", "myappState.cart + x.pageState.count + pageState.1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StateExportRewriter::rewriteAll(c.text, &project, &page, nullptr, &parameters), c.expected) << c.text;
    EXPECT_EQ(StateExportRewriter::rewriteComponentState("state.open && state.x", {"open"}), "open && state.x");
    EXPECT_EQ(StateExportRewriter::rewriteWidgetArguments("title + obj.title + 'title' + titles", {"title", ""}),
              "widget.title + obj.title + 'widget.title' + titles");
}

TEST(ProjectShellExport, ImportBlockFollowsTreeActionsAndCollections)
{
    VykProject project("Shop");
    Screen *detail = addPage(project, "Detail");
    auto orders = std::make_unique<DataCollectionRecord>();
    orders->json = Json{{"name", "orders"}, {"source", Json{{"type", "firestore"}}},
                        {"columns", Json::array({Json{{"name", "total"}}})}};
    project.dataCollections.push_back(std::move(orders));
    auto empty = std::make_unique<DataCollectionRecord>();
    empty->json = Json{{"name", "notes"}, {"sheetId", "s"}};
    project.dataCollections.push_back(std::move(empty));

    ComponentPtr root = buttonWith(Json::array({Json{{"type", "mutateRecord"}, {"collection", " orders "}},
                                                Json{{"type", "data_source"}, {"collection", "notes"}},
                                                Json{{"type", "new_page_in_stack"}, {"name", detail->id()}},
                                                Json{{"type", "login"}}, Json{{"type", "setDarkMode"}}}));
    // The field binder brings the model of its collection before the
    // imports of the component's actions.
    root->dataBinders.push_back(std::make_unique<CollectionFieldBinder>(
        Json{{"type", "collection"}, {"collection", "orders"}, {"field", "total"}}));
    PackageAnalyzer::Options options;
    options.recordCollections = {"notes", "missing"};
    const std::string block = PackageAnalyzer::getPackages(project, root.get(), std::nullopt, options);
    // The tree is not the project's, so the sign-in runtime comes with the
    // login step; the field-less sheet collection gets its helper alone.
    // The collected entries follow the support widget imports and a blank line.
    const std::string marker = "common/widgets/vyk_carousel.dart';\n\n";
    const std::string tail = block.substr(block.find(marker) + marker.size());
    EXPECT_EQ(tail, "import 'package:shop/data/collection_models/orders_model.dart';\n"
                    "import 'package:shop/data/firestore/firestore_action_helpers.dart';\n"
                    "import 'package:shop/sheets/sheets_action_helpers.dart';\n"
                    "import 'package:shop/ui/page/detail.dart';\n"
                    "import 'package:shop/common/auth_runtime.dart';\n"
                    "import 'package:flutter/material.dart';\n"
                    "import 'package:shop/common/methods.dart';\n"
                    "import 'package:shop/common/extensions.dart';");
    EXPECT_EQ(PackageAnalyzer::importDirective("package:x/y.dart as y"), "import 'package:x/y.dart' as y;");
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

std::unique_ptr<DataCollectionRecord> collectionRecord(Json json)
{
    auto record = std::make_unique<DataCollectionRecord>();
    record->json = std::move(json);
    return record;
}

std::string collectedEntries(VykProject &project, Component *root)
{
    const std::string block = PackageAnalyzer::getPackages(project, root, std::nullopt);
    const std::string marker = "common/widgets/vyk_carousel.dart';\n\n";
    return block.substr(block.find(marker) + marker.size());
}

TEST(ProjectShellExport, ImportsOfForEachRelatedRecordsAndInvoiceSteps)
{
    VykProject project("Shop");
    project.dataCollections.push_back(collectionRecord(
        Json{{"name", "orders"}, {"sheetId", "s"}, {"columns", Json::array({Json{{"name", "total"}}})}}));
    project.dataCollections.push_back(collectionRecord(Json{
        {"name", "customers"}, {"source", Json{{"type", "local"}}}, {"columns", Json::array({Json{{"name", "n"}}})}}));
    project.dataRelationships.push_back(
        Json{{"id", "rel-1"}, {"kind", "manyToOne"}, {"source", "orders"}, {"target", "customers"}});
    const Json formField = Json{{"source", Json{{"type", "collection"}, {"collection", "customers"},
                                                {"aggregate", "formField"}, {"field", "n"}}}};
    const Json loaded = Json{{"source", Json{{"type", "collection"}, {"collection", "orders"}, {"aggregate", "count"}}}};
    ComponentPtr root = buttonWith(Json::array({
        // Over a sheet-backed collection: its model, no helper.
        Json{{"type", "forEach"}, {"parameters", Json::array({Json{{"mode", "dataCollection"}, {"collection", "orders"}}})}},
        Json{{"type", "for_each"}, {"items", Json{{"source", Json{{"type", "variable"}, {"name", "xs"}}}}}},
        Json{{"type", "setRelatedRecords"}, {"relationship", "missing"}},
        Json{{"type", "set_related_records"}, {"relationship", "rel-1"}},
        // Only form-field reads bring a model.
        Json{{"type", "show_invoice_dialog"}, {"config", Json{{"fields", Json{{"customer", formField}, {"count", loaded}}}}}},
    }));
    const std::string block = PackageAnalyzer::getPackages(project, root.get(), std::nullopt);
    EXPECT_EQ(describeErrors(checkDart(block)), "") << block;
    EXPECT_EQ(collectedEntries(project, root.get()),
              "import 'package:shop/sheets/models/orders_model.dart';\n"
              "import 'package:shop/data/relationships.dart';\n"
              "import 'package:shop/invoice/invoice_runtime.dart';\n"
              "import 'package:shop/data/collection_models/customers_model.dart';\n"
              "import 'package:shop/common/extensions.dart';\n"
              "import 'package:shop/common/methods.dart';");

    // Every file imports the relationships library while one relationship
    // is sound; a relationship to a removed collection does not count.
    EXPECT_EQ(collectedEntries(project, nullptr), "import 'package:shop/common/extensions.dart';\n"
                                                  "import 'package:shop/common/methods.dart';\n"
                                                  "import 'package:shop/data/relationships.dart';");
    project.dataRelationships[0]["target"] = "gone";
    EXPECT_EQ(collectedEntries(project, nullptr).find("relationships.dart"), std::string::npos);
    // A step still brings the library while its relationship exists.
    EXPECT_NE(collectedEntries(project, root.get()).find("relationships.dart"), std::string::npos);
    ComponentPtr unknown = buttonWith(Json::array({Json{{"type", "set_related_records"}, {"relationship", "missing"}}}));
    EXPECT_EQ(collectedEntries(project, unknown.get()).find("relationships.dart"), std::string::npos);
}

TEST(ProjectShellExport, AddedWidgetFilesAreImportedByEveryFile)
{
    VykProject project("Shop");
    CodeExporter::addWidget("vyk_signature_pad", "class VykSignaturePad {}");
    CodeExporter::addWidget("dashed_line", "class DashedLine {}");
    std::string block = PackageAnalyzer::getPackages(project, nullptr, std::nullopt);
    EXPECT_NE(block.find("import 'package:shop/main.dart';\n    import 'package:shop/common/widgets/dashed_line.dart';\n"
                         "import 'package:shop/common/widgets/data_loader.dart';\n"),
              std::string::npos);
    EXPECT_NE(block.find("vyk_carousel.dart';\nimport 'package:shop/common/widgets/vyk_signature_pad.dart';\n\n"),
              std::string::npos);
    EXPECT_EQ(CodeExporter::addedWidgets().front().second, "class DashedLine {}");
    CodeExporter::resetAddedWidgets();
    block = PackageAnalyzer::getPackages(project, nullptr, std::nullopt);
    EXPECT_EQ(block.find("vyk_signature_pad"), std::string::npos);
    EXPECT_EQ(CodeExporter::addedWidgets().size(), 18u);
    EXPECT_EQ(CodeExporter::addedWidgets().front(), (std::pair<std::string, std::string>{"dashed_line", ""}));
}

} // namespace
} // namespace brevane
