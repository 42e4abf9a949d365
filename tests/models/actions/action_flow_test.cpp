#include <gtest/gtest.h>

#include "compiler/function_processor.h"
#include "models/actions/action_flow.h"
#include "models/actions/vyk_event.h"
#include "models/project/project_model.h"

#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

Json triggerInput(const std::string &trigger, const std::string &name)
{
    return Json{{"source", {{"type", "triggerInput"}, {"trigger", trigger}, {"argumentName", name}}}};
}

Json actionOutput(const std::string &name)
{
    return Json{{"source", {{"type", "actionOutput"}, {"outputName", name}}}};
}

// A text field whose change callback passes "value".
ComponentPtr textField()
{
    auto field = testing::make("TextField");
    field->clickable()->functions = {std::make_shared<VykFunction>(
        "onChanged", std::nullopt,
        std::vector<VykArgument>{VykArgument("value", DataType("String"), VykArgumentType::placed, vyk::Value(), false)})};
    return field;
}

TEST(ActionFlowValidator, TriggerInputReads)
{
    auto field = textField();
    const ComponentActionEvent event = ComponentActionEvent::of(*field, "onChanged");
    ASSERT_EQ(event.inputTypes.size(), 1u);
    struct Case {
        Json step;
        bool withEvent;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {Json{{"type", "showSnackBar"}, {"message", triggerInput("onChanged", "value")}}, true, std::nullopt},
        {Json{{"type", "showSnackBar"}, {"message", triggerInput("onChanged", "index")}}, true,
         "Trigger Input \"onChanged.index\" is unavailable in \"onChanged\". Choose an input from the current "
         "callback or remove the binding."},
        {Json{{"type", "showSnackBar"}, {"message", triggerInput("onTap", "value")}}, true,
         "Trigger Input \"onTap.value\" is unavailable in \"onChanged\". Choose an input from the current callback "
         "or remove the binding."},
        {Json{{"type", "custom"}, {"code", "print(triggerInputs.onChanged.value);"}}, false,
         "Trigger Input \"onChanged.value\" is unavailable outside a component callback."},
        {Json{{"type", "custom"}, {"code", "go();"}, {"outputVariableName", "triggerInputs"}}, true,
         "Action output \"triggerInputs\" conflicts with the callback input namespace. Choose another output name."},
    };
    for (const Case &c : cases) {
        const ActionModel step = ActionModel::fromJson(c.step, "onChanged");
        EXPECT_EQ(ActionFlowValidator::triggerInputIssue(step, c.withEvent ? &event : nullptr), c.expected)
            << c.step.dump();
    }
}

TEST(ActionFlowPreflight, OutputsMustBeProducedAndReady)
{
    auto button = testing::make("ElevatedButton");
    auto &steps = button->clickable()->actionList();
    steps.push_back(ActionModel::fromJson(Json{{"type", "showSnackBar"}, {"message", actionOutput("picked")}}, "onPressed"));
    steps.push_back(ActionModel::fromJson(
        Json{{"type", "dateTimePicker"}, {"outputVariableName", "picked"}}, "onPressed"));
    steps.push_back(ActionModel::fromJson(Json{{"type", "custom"}, {"code", "use(actionOutputs.picked);"}}, "onPressed"));
    steps.push_back(ActionModel::fromJson(Json{{"type", "colorPicker"}, {"outputVariableName", "picked"}}, "onPressed"));

    auto issues = ActionFlowPreflight::dataflowIssues(steps, *button);
    ASSERT_EQ(issues.size(), 3u);
    EXPECT_EQ(issues[0].kind, ActionFlowPreflightKind::outputNotProduced);
    EXPECT_EQ(issues[0].message,
              "Show Message reads Action Output \"picked\", which \"Date/Time Picker\" has not produced on this path "
              "(it is in another branch, runs later, or did not finish). Move the producer before this step. No "
              "Action Output is in scope at this step.");
    EXPECT_EQ(issues[1].kind, ActionFlowPreflightKind::outputNotReady);
    EXPECT_EQ(issues[1].action, &steps[2]);
    ASSERT_TRUE(issues[1].repair);
    EXPECT_EQ(issues[1].repair->label, "Enable Wait for Completion on \"Date/Time Picker\"");
    EXPECT_EQ(issues[2].kind, ActionFlowPreflightKind::outputNameClash);
    EXPECT_FALSE(issues[2].failsAtRuntime);

    EXPECT_TRUE(issues[1].repair->apply());
    EXPECT_TRUE(steps[1].waitForCompletion());
    for (const auto &issue : ActionFlowPreflight::dataflowIssues(steps, *button))
        EXPECT_NE(issue.kind, ActionFlowPreflightKind::outputNotReady);
    std::vector<ActionModel> none;
    EXPECT_TRUE(ActionFlowPreflight::dataflowIssues(none, *button).empty());
}

TEST(VykEvent, ReadsWritesAndCopies)
{
    const Json stored = Json::parse(R"({"id": " ev-1 ", "name": "  ", "description": null, "scope": "shared",
        "inputs": [{"name": " qty ", "dataType": {"name": "int"}, "nullable": "yes"}, 7],
        "returnValue": {"source": {"type": "fixed"}},
        "actions": [{"type": "triggerEvent", "eventId": "ev-2"}, 3]})");
    const VykEvent event = VykEvent::fromJson(stored, "legacy_event_0");
    EXPECT_EQ(event.id, "ev-1");
    EXPECT_EQ(event.name, "Event");
    EXPECT_EQ(event.scope, VykEventScope::local);
    ASSERT_EQ(event.inputs.size(), 1u);
    EXPECT_EQ(event.inputs[0].id, "input_0");
    EXPECT_EQ(event.inputs[0].name, "qty");
    EXPECT_FALSE(event.inputs[0].nullable);
    EXPECT_FALSE(event.returnValue);  // only with a return type
    ASSERT_EQ(event.actions.size(), 1u);
    EXPECT_EQ(event.actions[0].on(), "onEvent");

    const Json written = event.toJson();
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "description", "scope", "inputs", "actions"}));
    EXPECT_EQ(VykEvent::fromJson(written, "x").toJson(), written);

    const VykEvent legacy = VykEvent::fromJson(
        Json{{"includeEventData", true}, {"dataType", {{"name", "String"}}}}, "legacy_event_3");
    EXPECT_EQ(legacy.id, "legacy_event_3");
    ASSERT_EQ(legacy.inputs.size(), 1u);
    EXPECT_EQ(legacy.inputs[0].id, "legacy_event_data");
    EXPECT_EQ(legacy.inputs[0].name, "data");

    VykEvent copy = event.clone();
    copy.actions.clear();
    EXPECT_EQ(event.actions.size(), 1u);
    EXPECT_EQ(copy.id, event.id);
}

TEST(VykEvent, ContractIssuesInCheckOrder)
{
    VykEvent event = VykEvent::fromJson(Json::parse(R"({"id": "e", "name": "Checkout",
        "inputs": [{"name": "total"}, {"name": "total"}, {"name": ""}, {"name": "2x"}, {"name": "class"}],
        "returnType": {"name": "int"},
        "actions": [{"type": "custom", "code": "triggerInputs.onTap.value"},
                    {"type": "colorPicker", "outputVariableName": "total"}]})"),
                                        "e");
    EXPECT_EQ(event.contractIssues(nullptr),
              (std::vector<std::string>{
                  "Trigger Input \"onTap.value\" is unavailable outside a component callback.",
                  "Two Event inputs are named \"total\". Input names must be unique.",
                  "Every Event input needs a name.",
                  "Input name \"2x\" is not valid. Use letters, numbers and _, starting with a letter.",
                  "Input name \"class\" is not valid. Use letters, numbers and _, starting with a letter.",
                  "The action output \"total\" has the same name as an Event input. Rename one of them.",
                  "Choose the value this Event returns.",
              }));
    event.returnNullable = true;
    event.inputs.resize(1);
    event.actions.clear();
    EXPECT_TRUE(event.contractIssues(nullptr).empty());
}

TEST(TriggerEventAction, NamesTheFirstContractIssueOfTheCalledEvent)
{
    VykProject project("Shop");
    project.events.push_back(VykEvent::fromJson(Json{{"id", "ev-1"}, {"name", "Pay"}, {"inputs", Json::array({Json{{"name", ""}}})}}, ""));
    project.events.push_back(VykEvent::fromJson(Json{{"id", "ev-2"}, {"name", "Fine"}}, ""));
    const auto call = [](const char *id) { return ActionModel::fromJson(Json{{"type", "triggerEvent"}, {"eventId", id}}); };
    EXPECT_EQ(call("ev-1").validate(&project), "Event \"Pay\" needs attention: Every Event input needs a name.");
    EXPECT_FALSE(call("ev-2").validate(&project));
    const auto issue = call("ev-1").exportIssue(&project, nullptr);
    ASSERT_TRUE(issue);
    EXPECT_FALSE(issue->blocking);
}

} // namespace
} // namespace brevane
