#include "models/vyk_ui_core/test_kinds.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "models/page_parameter_model.h"
#include "models/screen_export.h"
#include "models/screen_model.h"
#include "models/state_variable_model.h"
#include "models/vyk_ui_core/component/component_export.h"

#include "common/logger.h"
#include "compiler/processor/processor.h"
#include "models/project/project_model.h"
#include "models/variable_model.h"
#include "models/actions/action_model.h"
#include "models/vyk_ui_core/data_binder.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"

#include <gtest/gtest.h>

#include "models/actions/vyk_event.h"

namespace brevane {
namespace {

using dart_syntax::checkDart;
using dart_syntax::describeErrors;

std::unique_ptr<Screen> page(Json extra)
{
    testing::registerTestKinds();
    Json doc = {{"id", "p1"}, {"name", "order list"}, {"index", 0}};
    for (auto &[k, v] : extra.items())
        doc[k] = v;
    return Screen::fromJson(doc);
}

TEST(ScreenExport, MinimalPageIsExact)
{
    auto screen = page({{"actionCode", "void build(context) {\n}\n"}});
    std::string code = screenCode(*screen, nullptr);
    EXPECT_EQ(code,
              "    import 'package:flutter/material.dart';\n"
              "    \n\n"
              "    class OrderList extends StatefulWidget {\n"
              "    \n"
              "    const OrderList({Key? key}) : super(key: key);\n\n"
              "    @override\n"
              "   State<OrderList> createState() => _OrderListState();\n"
              "    }\n\n"
              "    class _OrderListState extends State<OrderList> {\n"
              "    \n    \n    \n    \n\n"
              "     @override\n"
              "     void didChangeDependencies() {\n"
              "      super.didChangeDependencies();\n"
              "      dw=MediaQuery.of(context).size.width;\n"
              "      dh=MediaQuery.of(context).size.height;\n"
              "      \n"
              "     }\n"
              "     \n"
              "     Widget build(context) {\n        \n\n     return const SizedBox.shrink();\n    }\n\n\n\n\n"
              "    }\n\n    ");
    EXPECT_EQ(describeErrors(checkDart(code)), "");
}

TEST(ScreenExport, FullPageParsesAndCarriesEveryPiece)
{
    Json root = Json{{"name", "Column"}, {"children", Json::array({Json{{"name", "Text"}}})}};
    auto screen = page({{"actionCode", ""},
                        {"root", root},
                        {"pageParameters", Json::array({Json{{"name", "orderId"}, {"dataType", "String"}},
                                                        Json{{"name", "count"}, {"dataType", "int"},
                                                             {"isRequired", false}, {"defaultValue", " 3 "}}})},
                        {"pageState", Json::array({Json{{"name", "total"}, {"dataType", "int"}, {"initialValue", "null"}}})},
                        {"dataBinding", Json{{"collection", "orders"}}},
                        {"onPageLoadActions", Json::array({Json{{"type", "custom"}, {"code", "print(params.orderId);"}}})}});
    std::string code = screenCode(*screen, nullptr);
    EXPECT_EQ(describeErrors(checkDart(code)), "") << code;
    EXPECT_EQ(screen->actionCode, Screen::defaultPageCode()); // stored for good
    for (const char *piece : {"final String orderId;\n    final int? count;\n",
                              "const OrderList({Key? key, required this.orderId, this.count = 3})",
                              "int? total = null;",
                              "Orders? get ordersRecord => ordersForm;",
                              "super.initState();",
                              "WidgetsBinding.instance.addPostFrameCallback((_) async {\n      if (!mounted) return;\n"
                              "      print(widget.orderId);\n    });",
                              "Widget build(context)", "return Column("}) {
        EXPECT_NE(code.find(piece), std::string::npos) << piece << "\n" << code;
    }
}

TEST(ScreenExport, PageStateDeclarationsAndFailures)
{
    auto text = StateVariableModel::fromJson(Json{{"name", "title"}, {"dataType", "String"}, {"initialValue", "null"}},
                                             StateScope::page);
    EXPECT_EQ(exportPageStateDeclaration(*text, nullptr), "String? title = null;");
    auto records = StateVariableModel::recordList("items", "order items", StateScope::page);
    EXPECT_EQ(exportPageStateDeclaration(*records, nullptr), "List<OrderItems> items = [];");
    auto noCollection = StateVariableModel::record("item", "  ", StateScope::page);
    try {
        (void)exportPageStateDeclaration(*noCollection, nullptr);
        FAIL() << "expected an export error";
    } catch (const ExportGenerationError &e) {
        EXPECT_EQ(e.phase(), "Page State");
        EXPECT_EQ(e.place(), "Page State › item");
    }

    // A page that declares the record variable itself gets no getter.
    auto screen = page({{"dataBinding", Json{{"collection", "orders"}}},
                        {"pageState", Json::array({Json{{"name", "ordersRecord"}, {"dataType", "String"}}})}});
    EXPECT_TRUE(declaresPageRecordName(*screen, "orders"));
    EXPECT_EQ(screenCode(*screen, nullptr).find("get ordersRecord"), std::string::npos);

    auto unexportable = page({{"onPageLoadActions", Json::array({Json{{"type", "navigate"}}})}});
    EXPECT_THROW((void)screenCode(*unexportable, nullptr), ExportGenerationError);
}

std::unique_ptr<DataCollectionRecord> collection(const char *name, bool withFields = true)
{
    auto record = std::make_unique<DataCollectionRecord>();
    record->json = Json{{"name", name}, {"columns", withFields ? Json::array({Json{{"name", "total"}}}) : Json::array()}};
    return record;
}

TEST(ScreenExport, BoundPageOfAProjectIsExact)
{
    testing::registerTestKinds();
    VykProject project("Shop");
    project.dataCollections.push_back(collection("orders"));
    project.appState.put("cart", std::make_shared<StateVariableModel>("cart", DataType::intType(), StateScope::app));
    auto screen = Screen::fromJson(
        Json{{"id", "p1"},
             {"name", "order list"},
             {"index", 0},
             {"actionCode", "void build(context) {\n  print(pageState.count + appState.cart + params.orderId);\n}\n"},
             {"pageParameters", Json::array({Json{{"name", "orderId"}, {"dataType", "String"}}})},
             {"pageState", Json::array({Json{{"name", "count"}, {"dataType", "int"}, {"initialValue", "0"}}})},
             {"dataBinding", Json{{"collection", "orders"}}},
             {"onPageLoadActions", Json::array({Json{{"type", "setDarkMode"}, {"mode", "dark"}}})}},
        &project);
    const std::string code = screenCode(*screen, &project);
    EXPECT_EQ(code, "    import 'package:flutter/material.dart';\n"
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
                    "import 'package:shop/data/collection_models/orders_model.dart';\n"
                    "import 'package:flutter/material.dart';\n"
                    "import 'package:shop/common/methods.dart';\n"
                    "import 'package:shop/data/apis.dart';\n"
                    "import 'package:shop/common/extensions.dart';\n"
                    "    import 'package:shop/common/app_state.dart';\n\n"
                    "    class OrderList extends StatefulWidget {\n"
                    "    final String orderId;\n\n"
                    "    const OrderList({Key? key, required this.orderId}) : super(key: key);\n\n"
                    "    @override\n"
                    "   State<OrderList> createState() => _OrderListState();\n"
                    "    }\n\n"
                    "    class _OrderListState extends State<OrderList> {\n"
                    "    \n"
                    "    int count = 0;\n"
                    "    bool _formInitialized = false;\n"
                    "    Orders? ordersForm;\n"
                    "    Orders? get ordersRecord => ordersForm;\n\n"
                    "     @override\n"
                    "     void didChangeDependencies() {\n"
                    "      super.didChangeDependencies();\n"
                    "      dw=MediaQuery.of(context).size.width;\n"
                    "      dh=MediaQuery.of(context).size.height;\n"
                    "      final args = ModalRoute.of(context)?.settings.arguments;\n"
                    "      if (args is Orders && !_formInitialized) {\n"
                    "        _formInitialized = true;\n"
                    "        ordersForm = args;\n"
                    "      }\n"
                    "     }\n"
                    "     \n"
                    "     Widget build(context) {\n"
                    "        \n"
                    "  print(count + AppState.instance.cart + widget.orderId);\n\n"
                    "     return const SizedBox.shrink();\n"
                    "    }\n\n\n"
                    "void initState() {\n"
                    "    super.initState();\n"
                    "    \n"
                    "        WidgetsBinding.instance.addPostFrameCallback((_) async {\n"
                    "      if (!mounted) return;\n"
                    "      setAppThemeMode(ThemeMode.dark);\n"
                    "    });\n"
                    "    \n"
                    "    }\n\n\n\n\n"
                    "    }\n\n    ");
    EXPECT_EQ(describeErrors(checkDart(code)), "") << code;
}

TEST(ScreenExport, FormCollectionFromSaveActions)
{
    testing::registerTestKinds();
    VykProject project("Shop");
    project.dataCollections.push_back(collection("orders"));
    project.dataCollections.push_back(collection("notes"));
    project.dataCollections.push_back(collection("drafts", false));
    auto save = [](const char *name, const char *verb = nullptr) {
        Json action{{"type", "dataSource"}, {"collection", name}};
        if (verb)
            action["verb"] = verb;
        return action;
    };
    struct Case {
        const char *name;
        Json actions;
        const char *expected;
    };
    const Case cases[] = {
        {"one save, nested", Json::array({Json{{"type", "conditional"}, {"true", Json::array({save(" orders ")})}}}),
         "orders"},
        {"two collections", Json::array({save("orders"), save("notes", "save")}), ""},
        {"same collection twice", Json::array({save("orders"), save("orders", "unknown verb")}), "orders"},
        {"other verbs, no fields, unknown", Json::array({save("notes", "delete"), save("drafts"), save("gone")}), ""},
    };
    for (const Case &c : cases) {
        auto screen = page({});
        auto button = std::make_shared<testing::TElevatedButton>();
        for (const Json &a : c.actions)
            button->actionList().push_back(ActionModel::fromJson(a, "onPressed"));
        screen->updateRoot(button);
        EXPECT_EQ(exportFormCollection(*screen, &project), c.expected) << c.name;
    }
    // The page's own binding wins.
    auto bound = page({{"dataBinding", Json{{"collection", " notes "}}}});
    EXPECT_EQ(exportFormCollection(*bound, &project), "notes");
}

TEST(ScreenExport, FlowStatementsOfOnLoadSteps)
{
    struct Case {
        Json action;
        const char *expected;
    };
    const Case cases[] = {
        {Json{{"type", "custom"}, {"code", " load(); ;"}}, "load()"},
        {Json{{"type", "customAction"}, {"code", "fetch()"}, {"wait", true}, {"outputVariableName", "rows"}},
         "final rows = await fetch()"},
        {Json{{"type", "setDarkMode"}, {"mode", "system"}}, "toggleAppThemeMode()"},
        {Json{{"type", "set_dark_mode"}, {"mode", "light"}}, "setAppThemeMode(ThemeMode.light)"},
        {Json{{"type", "colorPicker"}, {"wait", true}, {"outputVariableName", " picked "}},
         "final picked = await showColorPicker(context)"},
        {Json{{"type", "custom"}, {"code", "  "}}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(exportCodeForFlow(ActionModel::fromJson(c.action), "here"), c.expected) << c.action.dump();

    auto screen = page({{"onPageLoadActions", Json::array({Json{{"type", "custom"}, {"code", "a();"}},
                                                             Json{{"type", "custom"}, {"code", ""}},
                                                             Json{{"type", "setDarkMode"}}})}});
    EXPECT_EQ(exportPageLoadActions(*screen, nullptr), "      a();\n      toggleAppThemeMode();");
    try {
        (void)exportCodeForFlow(ActionModel::fromJson(Json{{"type", "navigate"}}), "Page Load › Home");
        FAIL() << "expected an export error";
    } catch (const ExportGenerationError &e) {
        EXPECT_EQ(e.what(), std::string("Page Load › Home: The action \"navigate\" cannot be exported yet"));
    }
}

TEST(ScreenExport, RecordStateNeedsAUsableCollection)
{
    VykProject project("Shop");
    project.dataCollections.push_back(collection("orders"));
    project.dataCollections.push_back(collection("drafts", false));
    struct Case {
        const char *collection;
        const char *reason;
    };
    const Case cases[] = {
        {" ", "A Record needs a Collection. Choose which Collection it holds."},
        {"gone", "Collection \"gone\" no longer exists in this project. Choose another Collection for this Record."},
        {"drafts", "Collection \"drafts\" has no fields yet."},
    };
    for (const Case &c : cases) {
        auto state = StateVariableModel::record("item", c.collection, StateScope::page);
        try {
            (void)exportPageStateDeclaration(*state, &project);
            ADD_FAILURE() << c.collection;
        } catch (const ExportGenerationError &e) {
            EXPECT_EQ(e.what(), "Page State › item: " + std::string(c.reason));
        }
    }
    auto record = StateVariableModel::record("item", "orders", StateScope::page);
    EXPECT_EQ(exportPageStateDeclaration(*record, &project), "Orders? item;");
}

TEST(ScreenExport, PageCodeIsCheckedAgainInAClearedScope)
{
    testing::registerTestKinds();
    auto screen = page({{"actionCode", "void build(context) {\n  missingCall(;\n}\n"}});
    // A variable left by an earlier run goes; the page's own UI variable stays.
    screen->processor()->variables["leftover"] =
        std::make_shared<VykVariable>("leftover", vyk::Value::integer(1), DataType::intType());
    VariableModel::Options options;
    options.uiAttached = true;
    options.initialValue = "2";
    screen->putVariable(std::make_shared<VariableModel>("kept", DataType::intType(), options));
    auto button = std::make_shared<testing::TElevatedButton>();
    button->actionList().push_back(ActionModel::fromJson(Json{{"type", "custom"}, {"code", "int x = 'a';"}}, "onPressed"));
    screen->updateRoot(button);

    std::vector<std::string> printed;
    auto previous = setDebugPrintSink([&](std::string_view l) { printed.emplace_back(l); });
    const OperationType before = Processor::operationType;
    const std::string code = screenCode(*screen, nullptr);
    setDebugPrintSink(previous);

    EXPECT_EQ(Processor::operationType, before);
    EXPECT_FALSE(screen->processor()->variables.count("leftover"));
    EXPECT_TRUE(screen->processor()->variables.count("kept"));
    EXPECT_NE(code.find("missingCall(;"), std::string::npos); // exported as written
    auto logged = [&](const std::string &start) {
        return std::any_of(printed.begin(), printed.end(), [&](const std::string &l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(logged("Page \"order list\" code: ")) << ::testing::PrintToString(printed);
    EXPECT_TRUE(logged("Page \"order list\": the onPressed code of ElevatedButton does not compile"))
        << ::testing::PrintToString(printed);
}

TEST(ScreenExport, PageStateStaysReadableInTheClearedScope)
{
    auto screen = page({{"actionCode", "void build(context) {\n  int n = pageState.count;\n}\n"},
                        {"pageState", Json::array({Json{{"name", "count"}, {"dataType", "int"}, {"initialValue", "1"}}})}});
    ASSERT_TRUE(screen->pageState.contains("count"));
    std::vector<std::string> printed;
    auto previous = setDebugPrintSink([&](std::string_view l) { printed.emplace_back(l); });
    screenCode(*screen, nullptr);
    screenCode(*screen, nullptr); // a second export clears the scope once more
    setDebugPrintSink(previous);
    EXPECT_TRUE(printed.empty()) << ::testing::PrintToString(printed);
    EXPECT_TRUE(screen->processor()->variables.count("pageState"));
}

// An input whose live value is held in a text controller.
class TTextInput : public testing::TTextField {
public:
    std::optional<WidgetStateSpec> widgetState() override
    {
        WidgetStateSpec spec;
        spec.storage = WidgetStateStorage::textController;
        return spec;
    }
};

TEST(ScreenExport, TextControllersOfReadInputsAreDeclaredAndDisposed)
{
    auto input = std::make_shared<TTextInput>();
    input->setId("name-1");
    input->parameters[0]->binding =
        ValueSource(Json{{"source", Json{{"type", "widgetState"}, {"componentId", "name-1"}, {"record", true}}}});
    const ViewableExportStorage storage = ViewableExportStorage::collect(input.get(), "orders", nullptr);
    EXPECT_EQ(storage.fieldDeclarations(),
              "bool _formInitialized = false;\n    Orders? ordersForm;\n    String? name1Value;\n"
              "    final _widgetStateName1Controller = TextEditingController();\n"
              "    dynamic widgetState(String componentId) {\n    switch (componentId) {\n      case 'name-1':\n"
              "        return _widgetStateName1Controller.text;\n      default:\n        return null;\n    }\n  }\n"
              "    dynamic widgetStateField(String componentId, String field) {\n"
              "    final state = widgetState(componentId);\n    return state is Map ? state[field] : null;\n  }");
    EXPECT_EQ(storage.disposeMethod(),
              "@override\n  void dispose() {\n    _widgetStateName1Controller.dispose();\n    super.dispose();\n  }");
    EXPECT_TRUE(storage.usesWidgetStateRecords);
    EXPECT_TRUE(storage.recordSelectorWidgets.empty()); // its value names no collection
    const std::string unit = "class _S extends State<W> {\n    " + storage.fieldDeclarations() + "\n  " +
                             storage.disposeMethod() + "\n}\n";
    EXPECT_EQ(describeErrors(checkDart(unit)), "") << unit;
}

TEST(ScreenExport, FormInputsGetControllersFilledFromTheRouteRecord)
{
    testing::registerTestKinds();
    auto screen = page({{"root", Json{{"name", "Column"},
                                      {"children", Json::array({Json{{"name", "Text"}, {"id", "t1"}},
                                                                Json{{"name", "Text"}, {"id", "t2"}},
                                                                Json{{"name", "TextField"}, {"id", "f1"}},
                                                                Json{{"name", "Text"}, {"id", "t3"}}})}}}});
    auto bind = [](const char *collection, const char *field) {
        return std::make_unique<CollectionFieldBinder>(
            Json{{"type", "collection"}, {"collection", collection}, {"field", field}});
    };
    screen->rootComponent()->forEach([&](const ComponentPtr &c) {
        const std::string id = c->id();
        if (id == "t1" || id == "t2") // one controller per field
            c->dataBinders.push_back(bind("orders", "total"));
        else if (id == "f1") // holds its own value
            c->dataBinders.push_back(bind("orders", "note"));
        else if (id == "t3") // another collection: a controller, not filled
            c->dataBinders.push_back(bind("customers", "name"));
        return false;
    });
    const ViewableExportStorage storage =
        ViewableExportStorage::collect(screen->rootComponent().get(), "orders", nullptr);
    EXPECT_EQ(storage.fieldDeclarations(), "bool _formInitialized = false;\n    Orders? ordersForm;\n"
                                           "    String? _noteValue;\n"
                                           "    final _totalController = TextEditingController();\n"
                                           "    final _nameController = TextEditingController();");
    EXPECT_EQ(storage.routeArgumentInit(), "final args = ModalRoute.of(context)?.settings.arguments;\n"
                                           "      if (args is Orders && !_formInitialized) {\n"
                                           "        _formInitialized = true;\n        ordersForm = args;\n"
                                           "        _totalController.text = args.total?.toString() ?? '';\n"
                                           "        _noteValue = args.note;\n      }");
    EXPECT_EQ(storage.disposeMethod(), "@override\n  void dispose() {\n    _totalController.dispose();\n"
                                       "    _nameController.dispose();\n    super.dispose();\n  }");
    screen->dataBinding = ViewableDataBinding{"orders", {}, false};
    const std::string code = screenCode(*screen, nullptr);
    EXPECT_EQ(describeErrors(checkDart(code)), "") << code;
    // The input reads the field the page declares.
    EXPECT_NE(code.find("initialValue:_noteValue"), std::string::npos) << code;
}

TEST(ScreenExport, LiveValuesReadByBindingsGetAResolver)
{
    testing::registerTestKinds();
    VykProject project("Shop");
    project.events.push_back(VykEvent::fromJson(
        Json{{"id", "e1"},
             {"actions", Json::array({Json{{"type", "triggerEvent"}, {"eventId", "e1"}},
                                      Json{{"type", "custom"},
                                           {"inputBindings",
                                            Json{{"value", Json{{"source", Json{{"type", "widgetState"},
                                                                                {"componentId", "field1"}}}}}}}}})}}, ""));
    auto screen = page({{"root", Json{{"name", "Column"},
                                      {"children", Json::array({Json{{"name", "TextField"}, {"id", "field1"}},
                                                                Json{{"name", "TextField"}, {"id", "field2"}},
                                                                Json{{"name", "Text"}, {"id", "label"}}})}}},
                        {"onPageLoadActions", Json::array({Json{{"type", "triggerEvent"}, {"eventId", "e1"}}})}});
    // A bound code that reads a component of another page adds no case.
    screen->rootComponent()->forEach([](const ComponentPtr &c) {
        if (c->name == "Text")
            c->parameters[0]->binding = ValueSource(
                Json{{"source", Json{{"type", "custom"}, {"code", "widgetStateField(\"elsewhere\", 'x')"}}}});
        return false;
    });
    const ViewableExportStorage storage =
        ViewableExportStorage::collect(screen->rootComponent().get(), "", &project, screen->onPageLoad);
    EXPECT_TRUE(storage.usesWidgetState);
    ASSERT_EQ(storage.widgetStateWidgets.size(), 1u);
    EXPECT_EQ(storage.widgetStateWidgets[0]->id(), "field1");
    EXPECT_EQ(storage.fieldDeclarations(),
              "String? field1Value;\n    String? field2Value;\n"
              "    dynamic widgetState(String componentId) {\n    switch (componentId) {\n      case 'field1':\n"
              "        return field1Value;\n      default:\n        return null;\n    }\n  }\n"
              "    dynamic widgetStateField(String componentId, String field) {\n"
              "    final state = widgetState(componentId);\n    return state is Map ? state[field] : null;\n  }");
    EXPECT_EQ(storage.disposeMethod(), "");
    // The other page's reference alone still needs the resolver, with only
    // its default case; a page without references keeps none.
    EXPECT_EQ(ViewableExportStorage::collect(screen->rootComponent().get(), "", &project).fieldDeclarations(),
              "String? field1Value;\n    String? field2Value;\n"
              "    dynamic widgetState(String componentId) {\n    switch (componentId) {\n      default:\n"
              "        return null;\n    }\n  }\n"
              "    dynamic widgetStateField(String componentId, String field) {\n"
              "    final state = widgetState(componentId);\n    return state is Map ? state[field] : null;\n  }");
    EXPECT_EQ(ViewableExportStorage::collect(nullptr, "", &project).fieldDeclarations(), "");
    screen->onPageLoad.clear();
    const std::string code = screenCode(*screen, &project);
    EXPECT_NE(code.find("    dynamic widgetState(String componentId) {"), std::string::npos) << code;
    EXPECT_EQ(describeErrors(checkDart(code)), "") << code;
}

} // namespace
} // namespace brevane
