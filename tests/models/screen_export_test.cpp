#include "models/vyk_ui_core/test_kinds.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "models/page_parameter_model.h"
#include "models/screen_export.h"
#include "models/screen_model.h"
#include "models/state_variable_model.h"
#include "models/vyk_ui_core/component/component_export.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace brevane
