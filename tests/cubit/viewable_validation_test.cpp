#include "models/vyk_ui_core/test_kinds.h"

#include "common/service_registry.h"
#include "cubit/selection_cubit.h"
#include "models/actions/vyk_event.h"
#include "models/project/project_model.h"
#include "parameter/operation_cubit.h"
#include "parameter/user_project_collection.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

struct FixNavigator : IssueNavigator {
    void reveal(const ComponentPtr &, Viewable *, const ParameterPtr &) override {}
    void openEndpointEditor(const std::shared_ptr<ApiDataModel> &) override {}
    bool openActionFix(const ComponentPtr &component, const ActionModel &action, Viewable *viewable) override
    {
        opened.push_back(component->name + " " + action.type() + " " + viewable->viewableName());
        return true;
    }
    std::vector<std::string> opened;
};

class ViewableValidation : public ::testing::Test {
protected:
    void SetUp() override
    {
        sl().reset();
        auto collection = std::make_shared<UserProjectCollection>();
        collection->project = std::make_shared<VykProject>("Shop");
        collection->project->events.push_back(
            VykEvent::fromJson(Json{{"id", "ev-1"}, {"name", "Pay"}, {"inputs", Json::array({Json{{"name", ""}}})}}, ""));
        sl().registerSingleton<UserProjectCollection>(collection);
    }
    void TearDown() override { sl().reset(); }
};

TEST_F(ViewableValidation, AFailingActionIsListedOnceWithAFixThatOpensTheAction)
{
    TestViewable page("Home");
    auto column = make<MultiHolder>("Column");
    auto button = make("TextField");
    column->addChild(button);
    page.updateRoot(column);
    button->clickable()->actionList().push_back(ActionModel::fromJson(Json{{"type", "triggerEvent"}, {"eventId", "ev-1"}}));
    button->clickable()->actionList().push_back(ActionModel::fromJson(Json{{"type", "custom"}, {"code", ""}}));

    SelectionCubit &selection = SelectionCubit::instance();
    OperationCubit::validateViewable(page);
    OperationCubit::validateViewable(page);
    std::vector<const ComponentAnalysisError *> actionIssues;
    for (const auto &issue : selection.errors())
        if (issue.action)
            actionIssues.push_back(&issue);
    ASSERT_EQ(actionIssues.size(), 1u);
    const ComponentAnalysisError &issue = *actionIssues[0];
    EXPECT_EQ(issue.message, "Event \"Pay\" needs attention: Every Event input needs a name.");
    EXPECT_EQ(issue.type, AnalysisErrorType::parameter);
    EXPECT_EQ(issue.issueType, IssueType::error);
    EXPECT_FALSE(issue.isFatal);
    EXPECT_EQ(issue.component, button);
    EXPECT_EQ(issue.viewable, &page);
    ASSERT_TRUE(issue.suggestions);
    ASSERT_EQ(issue.suggestions->size(), 1u);
    const FixSuggestion &fix = issue.suggestions->front();
    EXPECT_EQ(fix.label, "Configure Action");
    FixNavigator navigator;
    fix.apply(nullptr);
    EXPECT_TRUE(navigator.opened.empty());
    fix.apply(&navigator);
    EXPECT_EQ(navigator.opened, (std::vector<std::string>{"TextField triggerEvent Home"}));

    // Once the step is gone, so is its issue; a page without root is left alone.
    button->clickable()->actionList().erase(button->clickable()->actionList().begin());
    OperationCubit::validateViewable(page);
    EXPECT_TRUE(std::none_of(selection.errors().begin(), selection.errors().end(),
                             [](const ComponentAnalysisError &e) { return e.action.has_value(); }));
    const size_t before = selection.errors().size();
    TestViewable empty("Empty page");
    OperationCubit::validateViewable(empty);
    EXPECT_EQ(selection.errors().size(), before);
}

} // namespace
} // namespace brevane
