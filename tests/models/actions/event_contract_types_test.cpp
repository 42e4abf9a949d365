#include <gtest/gtest.h>

#include "models/actions/action_flow.h"
#include "models/actions/vyk_event.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/record_type.h"

namespace brevane {
namespace {

Json typedSource(Json origin, Json extra = Json::object())
{
    extra["source"] = std::move(origin);
    return extra;
}

Json output(const char *name)
{
    return typedSource({{"type", "actionOutput"}, {"outputName", name}});
}

Json typeJson(const DataType &type)
{
    Json json = type.toJson();
    return json;
}

const char *const kNoConversion =
    "Bind a value of the expected type or change the destination type; Brevane does not convert it automatically.";

TEST(EventContractTypes, TheResultMustFitTheResultType)
{
    // Inputs "count" (int?) and "label" (String); top-level steps "ok" (bool)
    // and "any" (no declared type); "inner" is produced only in a branch.
    const Json steps = Json::parse(R"([
        {"type": "biometricVerification", "outputVariableName": "ok", "outputVariableType": "bool", "wait": true},
        {"type": "dateTimePicker", "outputVariableName": "any", "wait": true},
        {"type": "conditional", "true": [{"type": "colorPicker", "outputVariableName": "inner", "wait": true}]}])");
    struct Case {
        DataType returnType;
        Json result;
        // The type issue's value label and reason; none when it fits.
        std::optional<std::pair<std::string, std::string>> issue;
    };
    const std::vector<Case> cases = {
        {DataType::boolType(), output("ok"), std::nullopt},
        {DataType::intType(), output("ok"), std::pair{"bool", kNoConversion}},
        {DataType::intType().withNullable(true), output("count"), std::nullopt},
        {DataType::intType(), output("count"),
         std::pair{"int?", "The value can be empty (null) but the destination is required. Add an explicit fallback or "
                           "condition that produces a non-null value, or make the destination nullable."}},
        {DataType::doubleType().withNullable(true), output("count"), std::pair{"int?", kNoConversion}},
        // An output without a declared type is dynamic: it may be returned.
        {DataType::intType(), output("any"), std::nullopt},
        {DataType::stringType(), typedSource({{"type", "staticValue"}, {"value", "hi"}}), std::nullopt},
        {DataType::intType(), typedSource({{"type", "staticValue"}, {"value", "hi"}}), std::pair{"String", kNoConversion}},
        {DataType::intType(), typedSource({{"type", "custom"}, {"code", "actionOutputs.label.length + 1"}}), std::nullopt},
        {DataType::stringType(), typedSource({{"type", "custom"}, {"code", "actionOutputs.label.length + 1"}}),
         std::pair{"int", kNoConversion}},
        {DataType::intType(), typedSource({{"type", "custom"}, {"code", "compute()"}}),
         std::pair{"an expression whose type Brevane cannot determine",
                   "Brevane cannot prove what type this value produces, so it cannot be written into a typed "
                   "destination. Bind a typed source (state, page parameter, collection field, Action Output) or "
                   "enter a fixed value."}},
    };
    for (const Case &c : cases) {
        Json json{{"id", "e"},
                  {"name", "Totals"},
                  {"inputs", Json::array({Json{{"name", "count"}, {"dataType", typeJson(DataType::intType())},
                                               {"nullable", true}},
                                          Json{{"name", " label "}, {"dataType", typeJson(DataType::stringType())}}})},
                  {"returnType", typeJson(c.returnType.withNullable(false))},
                  {"returnNullable", c.returnType.nullable()},
                  {"returnValue", c.result},
                  {"actions", steps}};
        const VykEvent event = VykEvent::fromJson(json, "");
        const auto issues = event.contractIssues(nullptr);
        if (!c.issue) {
            EXPECT_TRUE(issues.empty()) << c.result.dump() << ": " << (issues.empty() ? "" : issues.front());
            continue;
        }
        ASSERT_EQ(issues.size(), 1u) << c.result.dump();
        const std::string label = ValueSource::fromJson(c.result)->displayLabel();
        EXPECT_EQ(issues.front(), "Value \"result\" of Event \"Totals\" expects " +
                                      DataType::dataTypeToCode(c.returnType) + ", but the chosen result value (" +
                                      label + ") is " + c.issue->first + ". " + c.issue->second);
    }

    // A result read from a nested step is reported as missing and as untyped.
    const VykEvent nested = VykEvent::fromJson(Json{{"id", "e"},
                                                    {"returnType", typeJson(DataType::vykInstance("Color"))},
                                                    {"returnValue", output("inner")},
                                                    {"actions", steps}},
                                               "");
    const auto issues = nested.contractIssues(nullptr);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_NE(issues[0].find("no step of this flow produces it"), std::string::npos);
    EXPECT_NE(issues[1].find("Brevane cannot prove"), std::string::npos);
    EXPECT_EQ(nested.effectiveReturnType(), DataType::vykInstance("Color"));
}

TEST(EventContractTypes, InputsAreOutputsBeforeTheFirstStep)
{
    VykProject project("Shop");
    const auto column = [](const char *name) {
        return Json{{"name", name}, {"dataType", "string"}, {"required", false}, {"readOnly", false}};
    };
    for (const char *name : {"Tasks", "Tags"})
        project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(
            DataCollectionRecord{Json{{"collection", name}, {"columns", Json::array({column("title")})}}}));
    project.dataRelationships.push_back(Json{{"id", "rel"}, {"kind", "manyToMany"}, {"source", "Tasks"},
                                             {"target", "Tags"}, {"forwardName", "Labels"}});
    // A step that reads the related Tags of the Record in "task".
    const Json readRelated = Json{
        {"type", "showSnackBar"},
        {"message", typedSource({{"type", "related"}, {"relationship", "rel"}, {"many", true},
                            {"record", output("task")}})}};
    const auto contract = [&](const DataType &inputType) {
        const VykEvent event = VykEvent::fromJson(
            Json{{"id", "e"},
                 {"inputs", Json::array({Json{{"name", "task"}, {"dataType", typeJson(inputType)}}})},
                 {"actions", Json::array({readRelated})}},
            "");
        EXPECT_EQ(event.inputTypes().at("task"), inputType);
        return event.contractIssues(&project);
    };
    EXPECT_EQ(contract(RecordType::of("Tasks")), std::vector<std::string>{});
    EXPECT_EQ(contract(RecordType::of("Tags")),
              std::vector<std::string>{"Related Labels starts from a Tasks Record, but the chosen Record is a Tags "
                                       "Record. A Record of one Collection never stands in for another."});
    EXPECT_EQ(contract(DataType::intType()),
              std::vector<std::string>{"Related Labels starts from a Tasks Record, but \"task\" is not a Record."});
    // An input without a type may hold a Record.
    EXPECT_EQ(contract(DataType::dynamicType()), std::vector<std::string>{});

    // A step's own output is in scope for the steps after it, not before.
    Json steps = Json::array({readRelated, Json{{"type", "biometricVerification"}, {"outputVariableName", "task"},
                                                {"outputVariableType", "bool"}, {"wait", true}},
                              readRelated});
    const auto flowIssues = ActionFlowValidator::validateFlowContracts(
        VykEvent::fromJson(Json{{"id", "e"}, {"actions", steps}}, "").actions, &project);
    ASSERT_EQ(flowIssues.size(), 1u);
    EXPECT_EQ(flowIssues[0].message, "Related Labels starts from a Tasks Record, but \"task\" is not a Record.");
}

} // namespace
} // namespace brevane
