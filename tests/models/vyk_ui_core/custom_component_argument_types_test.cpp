#include "models/vyk_ui_core/test_kinds.h"

#include "compiler/processor/processor.h"
#include "models/export/typed_export.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

Json argument(const std::string &name, const std::string &type, bool nullable, const std::string &initial = "null")
{
    return Json{{"name", name}, {"dataType", type}, {"nullable", nullable}, {"initialValue", initial}};
}

TEST(CustomComponentArgumentTypes, ArgumentCodesMustFitTheirDeclaredTypes)
{
    auto definition = std::make_shared<StatelessComponent>("cc-1", "Card");
    for (const Json &a : {argument("count", "int", false), argument("title", "String", true),
                          argument("size", "double", false, "12.0")})
        definition->argumentVariables->push_back(VariableModel::fromJson(a));
    // The page the instance stands on declares "label".
    auto page = std::make_shared<Processor>(Processor::defaultOnEvent, "Home");
    page->variables.try_emplace("label", std::make_shared<VariableModel>(
                                             "label", DataType::stringType(), VariableModel::Options{.initialValue = "'x'"}));
    auto instance = definition->createInstance(nullptr);
    instance->bindToHostProcessor(page);

    const std::string mismatch =
        "Bind a value of the expected type or change the destination type; Brevane does not convert it automatically.";
    struct Case {
        std::vector<std::string> codes;
        // The messages, in argument order.
        std::vector<std::string> issues;
    };
    const std::vector<Case> cases = {
        // An integer literal may stand for a double.
        {{"3", "'Ann'", "2"}, {}},
        {{"label.length", "label", " 1.5 "}, {}},
        // Code the user wrote whose type cannot be proven is left to them.
        {{"compute(x)", "", ""}, {}},
        {{"'3'", "5", ""},
         {"Argument \"count\" of component \"Card\" expects int, but the value `'3'` is String. " + mismatch,
          "Argument \"title\" of component \"Card\" expects String?, but the value `5` is int. " + mismatch}},
        {{"", "null", "null"},
         {"Argument \"count\" of component \"Card\" expects int: no value. Enter a value for this argument in the "
          "component's properties.",
          "Argument \"size\" of component \"Card\" expects double, but the value `null` is Null. A required value "
          "cannot be empty (null)."}},
        {{"label.isEmpty ? null : 1", "", ""},
         {"Argument \"count\" of component \"Card\" expects int, but the value `label.isEmpty ? null : 1` is int?. "
          "The value can be empty (null) but the destination is required. Add an explicit fallback or condition that "
          "produces a non-null value, or make the destination nullable."}},
    };
    for (const Case &c : cases) {
        instance->arguments = c.codes;
        std::vector<std::string> messages;
        for (const TypedExportDiagnostic &d : instance->argumentIssues())
            messages.push_back(d.message());
        EXPECT_EQ(messages, c.issues) << c.codes[0] << " | " << c.codes[1] << " | " << c.codes[2];
    }

    // A code that is no expression cannot be written at all.
    instance->arguments = {"3", "'a' +", ""};
    const auto issues = instance->argumentIssues();
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].slot.name, "title");
    EXPECT_EQ(issues[0].problem.rfind("the value `'a' +` is not a valid expression", 0), 0u) << issues[0].problem;
    EXPECT_EQ(issues[0].reason, "Correct the value of this argument in the component's properties.");
    // Found by fuzzing: a text the grammar's error recovery needs minutes for
    // in other wrappers is refused after the one quick parse.
    instance->arguments = {"3",
                           "`ponentParametKnTeildrnlee[=8](itemBuilder,`va  =ir 5;`ret{rN7brevane18Component"
                           "ParrevaneText(i",
                           ""};
    ASSERT_EQ(instance->argumentIssues().size(), 1u);
    instance->arguments = {"3", "'a' +", ""};
    try {
        instance->exportCode();
        FAIL() << "expected an export error";
    } catch (const ExportGenerationError &e) {
        EXPECT_EQ(e.phase(), "component arguments");
        EXPECT_EQ(e.place(), "component \"Card\" \u203A title");
    }
}

} // namespace
} // namespace brevane
