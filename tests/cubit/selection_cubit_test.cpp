#include "cubit/null_placeholders.h"
#include "cubit/selection_cubit.h"

#include "common/service_registry.h"
#include "models/screen_model.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

ComponentPtr leaf(const std::string &name = "Text")
{
    return std::make_shared<Component>(name, std::vector<ParameterPtr>{});
}

ComponentAnalysisError issue(const ComponentPtr &component, const std::string &message, IssueType severity,
                             AnalysisErrorType area = AnalysisErrorType::parameter)
{
    ComponentAnalysisError::Options options;
    options.issueType = severity;
    return ComponentAnalysisError(nullptr, component, message, area, std::move(options));
}

std::vector<std::string> messages(const SelectionCubit &cubit)
{
    std::vector<std::string> out;
    for (const auto &e : cubit.errors())
        out.push_back(e.message);
    return out;
}

TEST(SelectionIssues, AddedIssuesAreSortedBySeverityAndNotified)
{
    SelectionCubit cubit;
    int notified = 0;
    auto subscription = cubit.listen([&](const SelectionState &) { ++notified; });
    auto c = leaf();
    cubit.addAnalysisErrors({issue(c, "info 1", IssueType::info), issue(c, "warning 1", IssueType::warning)});
    cubit.addAnalysisErrors({issue(c, "error 1", IssueType::error), issue(c, "info 2", IssueType::info),
                             issue(c, "error 2", IssueType::error)});
    EXPECT_EQ(messages(cubit), (std::vector<std::string>{"error 1", "error 2", "warning 1", "info 1", "info 2"}));
    EXPECT_EQ(notified, 2);
    cubit.markErrorUpdated();
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(cubit.state().errorsRevision, 3);
}

TEST(SelectionIssues, ClearErrorsAllOrByIdAndArea)
{
    SelectionCubit cubit;
    auto a = leaf(), b = leaf();
    auto fill = [&] {
        cubit.clearErrors();
        cubit.addAnalysisErrors({issue(a, "a layout", IssueType::error, AnalysisErrorType::layout),
                                 issue(a, "a code", IssueType::error, AnalysisErrorType::code),
                                 issue(b, "b layout", IssueType::error, AnalysisErrorType::layout),
                                 issue(nullptr, "no component", IssueType::error, AnalysisErrorType::api)});
    };
    fill();
    cubit.clearErrors(a->id(), AnalysisErrorType::layout);
    EXPECT_EQ(messages(cubit), (std::vector<std::string>{"a code", "b layout", "no component"}));
    fill();
    cubit.clearErrors(a->id());
    EXPECT_EQ(messages(cubit), (std::vector<std::string>{"b layout", "no component"}));
    fill();
    cubit.clearErrors();
    EXPECT_TRUE(cubit.errors().empty());
}

TEST(SelectionIssues, ClearErrorsOfOneViewable)
{
    SelectionCubit cubit;
    auto home = Screen::otherScreen("Home", nullptr, 0), cart = Screen::otherScreen("Cart", nullptr, 1);
    auto c = leaf();
    cubit.addAnalysisErrors({ComponentAnalysisError(home.get(), c, "home layout", AnalysisErrorType::layout),
                             ComponentAnalysisError(home.get(), c, "home code", AnalysisErrorType::code),
                             ComponentAnalysisError(cart.get(), c, "cart layout", AnalysisErrorType::layout)});
    cubit.clearErrors(*home, AnalysisErrorType::layout);
    EXPECT_EQ(messages(cubit), (std::vector<std::string>{"home code", "cart layout"}));
    cubit.clearErrors(*cart);
    EXPECT_EQ(messages(cubit), (std::vector<std::string>{"home code"}));
}

TEST(SelectionIssues, AFixedVariableDismissesOnlyItsOwnIssue)
{
    SelectionCubit cubit;
    auto home = Screen::otherScreen("Home", nullptr, 0), cart = Screen::otherScreen("Cart", nullptr, 1);
    auto variableIssue = [&](Screen *page, const std::string &title, AnalysisErrorType area) {
        ComponentAnalysisError::Options options;
        options.issueTitle = title;
        return ComponentAnalysisError(page, page->rootComponent(), title + " on " + page->name, area,
                                      std::move(options));
    };
    cubit.addAnalysisErrors({variableIssue(home.get(), "Variable: count", AnalysisErrorType::variable),
                             variableIssue(home.get(), "Variable: total", AnalysisErrorType::variable),
                             variableIssue(cart.get(), "Variable: count", AnalysisErrorType::variable),
                             variableIssue(home.get(), "Variable: count", AnalysisErrorType::code)});
    const int before = cubit.state().errorsRevision;
    cubit.dismissVariableIssue(home.get(), "count");
    EXPECT_EQ(messages(cubit), (std::vector<std::string>{"Variable: total on Home", "Variable: count on Cart",
                                                         "Variable: count on Home"}));
    EXPECT_EQ(cubit.errors().back().type, AnalysisErrorType::code);
    EXPECT_GT(cubit.state().errorsRevision, before);
}

TEST(SelectionIssues, ShowErrorRecordsOnceUnlessSuppressed)
{
    SelectionCubit cubit;
    auto c = leaf();
    cubit.showError(c, "Undefined name x", AnalysisErrorType::code);
    cubit.showError(c, "Undefined name x", AnalysisErrorType::code); // a rebuild reports it again
    ASSERT_EQ(cubit.errors().size(), 1u);
    const auto &recorded = cubit.errors().front();
    EXPECT_EQ(recorded.component, c);
    EXPECT_EQ(recorded.viewable, &kNullScreen());
    EXPECT_EQ(recorded.type, AnalysisErrorType::code);
    EXPECT_FALSE(recorded.action.has_value());

    // Another action or area is another issue.
    ActionModel step = ActionModel::fromJson(Json{{"type", "custom"}, {"code", "x();"}});
    cubit.showError(c, "Undefined name x", AnalysisErrorType::code, &step);
    cubit.showError(c, "Undefined name x", AnalysisErrorType::parameter);
    EXPECT_EQ(cubit.errors().size(), 3u);
    ASSERT_TRUE(cubit.errors()[1].action.has_value());
    EXPECT_EQ(cubit.errors()[1].action->code(), "x();");

    // No target: the placeholder component.
    cubit.showError(nullptr, "Lost", AnalysisErrorType::code);
    EXPECT_EQ(cubit.errors().back().component, kNullWidget());

    {
        SelectionCubit::SuppressErrors quiet;
        {
            SelectionCubit::SuppressErrors nested;
        }
        EXPECT_TRUE(SelectionCubit::errorsSuppressed()); // the inner guard restores, not clears
        cubit.showError(c, "while validating", AnalysisErrorType::code);
    }
    EXPECT_FALSE(SelectionCubit::errorsSuppressed());
    EXPECT_EQ(cubit.errors().size(), 4u);
}

TEST(SelectionReveal, SelectsOnlyARealComponentInAViewable)
{
    SelectionCubit cubit;
    auto page = Screen::otherScreen("Home", nullptr, 0);
    auto c = leaf();
    for (auto [component, viewable] : std::vector<std::pair<ComponentPtr, Viewable *>>{
             {kNullWidget(), page.get()}, {nullptr, page.get()}, {c, nullptr}, {c, &kNullScreen()}}) {
        cubit.revealComponent(component, viewable);
        EXPECT_EQ(cubit.selected().component, nullptr);
        EXPECT_EQ(cubit.state().revealRevision, 0);
    }
    cubit.revealComponent(c, page.get());
    EXPECT_EQ(cubit.selected().component, c);
    EXPECT_EQ(cubit.selected().viewable, page.get());
    EXPECT_EQ(cubit.state().revealRevision, 1);

    // Revealing it again keeps the boundary it was drawn at.
    RenderedBoundary drawn;
    drawn.boundaryKey = c->id();
    cubit.setSelectedBoundary(drawn);
    cubit.revealComponent(c, page.get());
    ASSERT_TRUE(cubit.selected().boundary.has_value());
    EXPECT_EQ(cubit.selected().boundary->boundaryKey, c->id());
    cubit.revealComponent(page->rootComponent(), page.get());
    EXPECT_FALSE(cubit.selected().boundary.has_value());
}

TEST(SelectionPlaceholders, EmptyPageAndIssuesWithoutPlace)
{
    EXPECT_EQ(kNullScreen().name, "Empty");
    EXPECT_EQ(kNullScreen().rootComponent(), kNullWidget());
    EXPECT_TRUE(isNullWidget(nullptr));
    EXPECT_TRUE(isNullScreen(&kNullScreen()));

    // An issue on the placeholder page is revealed where its component lives.
    auto page = Screen::otherScreen("Home", nullptr, 0);
    ComponentAnalysisError placed(&kNullScreen(), page->rootComponent(), "m", AnalysisErrorType::code);
    EXPECT_EQ(placed.targetViewable(), page.get());
    EXPECT_TRUE(placed.canReveal());
    ComponentAnalysisError nowhere(&kNullScreen(), kNullWidget(), "m", AnalysisErrorType::api);
    EXPECT_EQ(nowhere.targetViewable(), nullptr);
    EXPECT_FALSE(nowhere.canReveal());
}

TEST(SelectionRegistry, InstanceIsTheRegisteredHolder)
{
    SelectionCubit &cubit = SelectionCubit::instance();
    EXPECT_EQ(sl().get<SelectionCubit>().get(), &cubit);
    EXPECT_EQ(SelectionCubit::active(), &cubit);
    EXPECT_EQ(&SelectionCubit::instance(), &cubit);
}

} // namespace
} // namespace brevane
