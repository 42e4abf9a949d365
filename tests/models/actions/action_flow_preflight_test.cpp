#include <gtest/gtest.h>

#include "models/actions/action_flow.h"
#include "models/project/project_model.h"

#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

Json preflightSource(Json origin)
{
    return Json{{"source", std::move(origin)}};
}

TEST(ActionFlowPreflight, AnOutputOfAStepThatCannotWaitIsNeverReady)
{
    auto button = testing::make("ElevatedButton");
    auto &steps = button->clickable()->actionList();
    const auto add = [&](Json step) { steps.push_back(ActionModel::fromJson(step, "onPressed")); };
    add(Json{{"type", "openScreen"}, {"name", "home"}, {"outputVariableName", "opened"}});
    add(Json{{"type", "callEndpoint"}, {"endpointId", "api"}, {"outputVariableName", "reply"}});
    add(Json{{"type", "showSnackBar"},
             {"message", preflightSource({{"type", "actionOutput"}, {"outputName", "opened"}})},
             {"detail", preflightSource({{"type", "actionOutput"}, {"outputName", "reply"}})}});

    const auto issues = ActionFlowPreflight::dataflowIssues(steps, *button);
    // The endpoint call always waits, so its reply is ready.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, ActionFlowPreflightKind::outputNeverReady);
    EXPECT_EQ(issues[0].action, &steps[2]);
    EXPECT_EQ(issues[0].message, "Action output \"opened\" is never ready for later steps: \"Open New Page\" cannot "
                                 "wait for its result. Remove this binding or produce the value with a step that "
                                 "waits.");
    EXPECT_TRUE(issues[0].failsAtRuntime);
    EXPECT_FALSE(issues[0].repair);
    // A stored wait flag makes it ready.
    steps[0].setWaitForCompletion(true);
    EXPECT_TRUE(ActionFlowPreflight::dataflowIssues(steps, *button).empty());
    EXPECT_FALSE(publishesOutput(steps[0]));
    EXPECT_TRUE(steps[1].waitForCompletion());
}

TEST(ActionFlowPreflight, FlowContractIssuesFailTheRunWithoutRepair)
{
    VykProject project("Shop");
    const std::vector<ActionModel> steps = {ActionModel::fromJson(Json{{"type", "loadCollection"}}, "onTap")};
    const auto issues = ActionFlowValidator::validateFlowContracts(steps, &project);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, ActionFlowPreflightKind::flowContract);
    const ActionFlowPreflightIssue preflight = ActionFlowPreflight::fromIssue(issues[0]);
    EXPECT_EQ(preflight.kind, ActionFlowPreflightKind::flowContract);
    EXPECT_EQ(preflight.action, &steps[0]);
    EXPECT_EQ(preflight.message, issues[0].message);
    EXPECT_TRUE(preflight.failsAtRuntime);
    EXPECT_FALSE(preflight.repair);
}

} // namespace
} // namespace brevane
