#include <gtest/gtest.h>

#include "models/actions/action_flow.h"
#include "models/actions/vyk_event.h"
#include "models/project/project_model.h"

#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

Json contractSource(Json origin)
{
    return Json{{"source", std::move(origin)}};
}

Json collectionRead(const std::string &aggregate, const std::string &collection = "Tasks")
{
    return contractSource({{"type", "collection"}, {"collection", collection}, {"aggregate", aggregate}, {"field", "title"}});
}

TEST(VykEventScreenScope, RecordStepsMustNotReadAPageOrListItemRecord)
{
    VykProject project("Shop");
    project.dataRelationships.push_back(Json{{"id", "rel"},   {"kind", "manyToMany"}, {"source", "Tasks"},
                                             {"target", "Tags"}, {"forwardName", "Labels"}});
    const std::string tail = " inside an Event cannot read a list item or page Record, because the Event runs the same "
                             "way for every caller. Pass the value in as an Event input, or use a Record created in the "
                             "Event or a For Each Record.";
    struct Case {
        Json step;
        std::optional<std::string> issue;
    };
    const std::vector<Case> cases = {
        {Json{{"type", "mutateRecord"}, {"collection", " Tasks "}, {"operation", "update"},
              {"record", collectionRead("currentRecord")}},
         "Update Record in Tasks" + tail},
        {Json{{"type", "record_mutation"}, {"collection", "Tasks"},
              {"fieldBindings", {{"title", collectionRead("formField")}}}},
         "Create Record in Tasks" + tail},
        // Through a related read, and without a collection.
        {Json{{"type", "record_mutation"}, {"operation", "delete"},
              {"record", contractSource({{"type", "related"}, {"relationship", "rel"},
                                 {"record", collectionRead("itemField")}})}},
         "Delete Record from a Collection" + tail},
        {Json{{"type", "record_mutation"}, {"collection", "Tasks"}, {"record", collectionRead("all")}}, std::nullopt},
        {Json{{"type", "set_related_records"}, {"relationship", "rel"}, {"selection", collectionRead("formRecord")}},
         "Set the Labels of a Tasks Record" + tail},
        {Json{{"type", "set_related_records"}, {"relationship", "rel"}, {"direction", "Inverse"},
              {"record", collectionRead("currentRecord", "Tags")}},
         "Set the Tasks of a Tags Record" + tail},
        {Json{{"type", "set_related_records"}, {"relationship", "gone"}, {"record", collectionRead("currentRecord")}},
         std::nullopt},
        // Other kinds may read them.
        {Json{{"type", "showSnackBar"}, {"message", collectionRead("currentRecord")}}, std::nullopt},
    };
    for (const Case &c : cases) {
        VykEvent event = VykEvent::fromJson(
            Json{{"id", "e"}, {"actions", Json::array({Json{{"type", "conditional"}, {"true", Json::array({c.step})}}})}},
            "");
        EXPECT_EQ(event.screenScopeIssue(&project), c.issue) << c.step.dump();
    }

    // Among the contract issues it comes after the flow contracts and before
    // the output names.
    VykEvent event = VykEvent::fromJson(
        Json{{"id", "e"},
             {"inputs", Json::array({Json{{"name", "total"}}})},
             {"actions", Json::array({cases[0].step, Json{{"type", "colorPicker"}, {"outputVariableName", "total"}}})}},
        "");
    const std::vector<std::string> issues = event.contractIssues(&project);
    ASSERT_EQ(issues.size(), 3u);
    EXPECT_EQ(issues[0], "Collection \"Tasks\" no longer exists in this project. Choose another Collection for "
                         "\"Update Record\".");
    EXPECT_EQ(issues[1], "Update Record in Tasks" + tail);
    EXPECT_EQ(issues[2], "The action output \"total\" has the same name as an Event input. Rename one of them.");
}

TEST(VykEventResult, TheResultReadsOnlyOutputsReadyWhenTheFlowEnds)
{
    const Json steps = Json::parse(R"([
        {"type": "openScreen", "name": "home", "outputVariableName": "opened"},
        {"type": "dateTimePicker", "outputVariableName": "picked"},
        {"type": "dateTimePicker", "outputVariableName": "waited", "wait": true},
        {"type": "conditional", "true": [{"type": "colorPicker", "outputVariableName": "inner", "wait": true}]}])");
    const auto output = [](const char *name) { return contractSource({{"type", "actionOutput"}, {"outputName", name}}); };
    struct Case {
        Json result;
        std::optional<std::string> issue;
    };
    const std::vector<Case> cases = {
        {output("qty"), std::nullopt},
        {output("waited"), std::nullopt},
        {contractSource({{"type", "custom"}, {"code", "actionOutputs.qty + actionOutputs.inner"}}),
         "The result uses Action Output \"inner\", but no step of this flow produces it. Choose another result value "
         "or add the step that produces it."},
        {output("opened"),
         "The result uses Action Output \"opened\", but \"Open New Page\" cannot wait for its result. Choose another "
         "result value."},
        {output("picked"), "The result uses Action Output \"picked\", which may not be ready when the flow ends. Enable "
                           "Wait for Completion on \"Date/Time Picker\"."},
    };
    for (const Case &c : cases) {
        const VykEvent event = VykEvent::fromJson(Json{{"id", "e"},
                                                       {"inputs", Json::array({Json{{"name", " qty "}}})},
                                                       {"returnType", {{"name", "int"}}},
                                                       {"returnValue", c.result},
                                                       {"actions", steps}},
                                                  "");
        const auto issues = event.contractIssues(nullptr);
        EXPECT_EQ(issues.empty() ? std::nullopt : std::optional<std::string>(issues.front()), c.issue) << c.result.dump();
    }
}

} // namespace
} // namespace brevane
