#include "models/project/project_run.h"

#include "components/preview/stack_action_cubit.h"
#include "cubit/null_placeholders.h"
#include "cubit/selection_cubit.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/tree_builder.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

const std::string kPositioned = "Positioned must be inside a Stack.";

// A project whose two pages and one custom component each hold a layout
// fault the checker reports without fixing it.
class RunSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        selection.clearErrors();
        std::vector<std::unique_ptr<Screen>> pages;
        for (const char *name : {"Home", "Cart"}) {
            auto page = std::make_unique<Screen>(name, dateTimeFromMicros(0), 0, Screen::Options{.project = &project});
            page->updateRoot(build(N("Container", {N("Positioned")})));
            pages.push_back(std::move(page));
        }
        project.addAllScreens(std::move(pages));
        auto card = std::make_shared<StatelessComponent>("cc-card", "Card");
        card->updateRoot(build(N("Container", {N("Positioned")})));
        project.customComponents.push_back(card);
    }
    void TearDown() override
    {
        tester.pumpWidget(toolkit::SizedBox::make({}));
        selection.clearErrors();
        SelectionCubit::errorsSuppressed() = false;
    }
    void run(ProjectRunOptions options)
    {
        tester.pumpWidget(toolkit::Directionality::make(
            {.child = projectRunView(project, toolkit::BoxConstraints(0, 390, 0, 844), [](const VykProcessError &) {},
                                     std::move(options))}));
    }
    std::vector<Viewable *> placesOfLayoutIssues() const
    {
        std::vector<Viewable *> out;
        for (const auto &issue : selection.errors()) {
            EXPECT_EQ(issue.type, AnalysisErrorType::layout);
            EXPECT_EQ(issue.message, kPositioned);
            out.push_back(issue.viewable);
        }
        return out;
    }

    SelectionCubit &selection = SelectionCubit::instance();
    VykProject project{"Shop"};
    toolkit::WidgetTester tester;
};

TEST_F(RunSelectionTest, APagePreviewValidatesThatPageOnceOver)
{
    Screen *home = project.screens[0].get();
    run({.debug = true, .screen = home});
    EXPECT_EQ(placesOfLayoutIssues(), std::vector<Viewable *>{home});
    // A new preview of the page replaces its layout issues.
    run({.debug = true, .runCount = 1, .screen = home});
    EXPECT_EQ(placesOfLayoutIssues(), std::vector<Viewable *>{home});
}

TEST_F(RunSelectionTest, AWholePreviewChecksEveryPageThenEveryCustomComponent)
{
    run({.debug = true});
    EXPECT_EQ(placesOfLayoutIssues(), (std::vector<Viewable *>{project.screens[0].get(), project.screens[1].get(),
                                                               project.customComponents[0].get()}));
}

TEST_F(RunSelectionTest, ANavigatingRunChecksNothing)
{
    run({.navigator = true});
    EXPECT_TRUE(selection.errors().empty());
}

TEST(RunSelection, ANavigatingRunWithoutAnyPageStartsOnTheEmptyPage)
{
    VykProject empty{"Blank"};
    toolkit::WidgetTester tester;
    tester.pumpWidget(toolkit::Directionality::make({.child = projectRunView(
        empty, toolkit::BoxConstraints(0, 390, 0, 844), [](const VykProcessError &) {}, {.navigator = true})}));
    ASSERT_TRUE(StackActionCubit::instance().attachedObserver());
    EXPECT_EQ(StackActionCubit::instance().attachedObserver()->root, &kNullScreen());
    EXPECT_FALSE(tester.hasErrors());
    tester.pumpWidget(toolkit::SizedBox::make({}));
}

TEST_F(RunSelectionTest, EveryRunLetsComponentsReportAgain)
{
    for (bool navigator : {false, true}) {
        SCOPED_TRACE(navigator);
        SelectionCubit::errorsSuppressed() = true;
        run({.debug = true, .navigator = navigator, .runCount = navigator ? 5 : 6});
        EXPECT_FALSE(SelectionCubit::errorsSuppressed());
    }
}

} // namespace
} // namespace brevane
