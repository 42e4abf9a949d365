#include "models/project/project_run.h"

#include "support/test_support.h"

#include "common/app_exception.h"
#include "common/logger.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"
#include "components/rendering/component_providers.h"
#include "components/rendering/runtime_provider.h"
#include "models/model_scopes.h"
#include "models/actions/action_model.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>
#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

namespace brevane {
namespace {

std::shared_ptr<StateVariableModel> state(const std::string &name, const std::string &initial)
{
    return std::make_shared<StateVariableModel>(name, DataType::intType(), StateScope::app,
                                                StateVariableOptions{.initialValue = initial});
}

TEST(ProjectRun, ResetToInitialGoesOnPastFailingVariables)
{
    std::vector<std::string> printed;
    auto previous = setDebugPrintSink([&](std::string_view line) { printed.emplace_back(line); });
    VykProject project("Shop");
    auto broken = state("broken", "1 +");
    auto count = state("count", "2");
    project.appState.put("broken", broken);
    project.appState.put("count", count);
    auto page = std::make_unique<Screen>("Cart", dateTimeFromMicros(0), 0, Screen::Options{.project = &project});
    auto items = state("items", "5");
    page->pageState.put("items", items);
    project.addAllScreens([&] {
        std::vector<std::unique_ptr<Screen>> v;
        v.push_back(std::move(page));
        return v;
    }());
    count->setStoredValue(vyk::Value::integer(40));
    items->setStoredValue(vyk::Value::integer(50));

    project.resetStateToInitial();
    setDebugPrintSink(previous);
    EXPECT_EQ(count->value().asInt(), 2);
    EXPECT_EQ(items->value().asInt(), 5);
    const auto line = std::find_if(printed.begin(), printed.end(), [](const std::string &l) {
        return l.rfind("resetStateToInitial(app): broken ", 0) == 0;
    });
    EXPECT_NE(line, printed.end()) << ::testing::PrintToString(printed);
}

TEST(ProjectRun, RunLinkCarriesTheTokenInTheFragment)
{
    VykProject project("Shop");
    project.id = "P1";
    ProjectApp *admin = project.addApp("Admin", "Customer", {});
    auto savedHook = customTokenHook();
    customTokenHook() = []() -> QCoro::Task<std::string> { co_return std::string("a b/c+d"); };
    const std::string base = webStudioBaseUrl();
    EXPECT_EQ(testing::runTask(project.getRunUrl(nullptr)), base + "/run/P1#token=a%20b%2Fc%2Bd");
    EXPECT_EQ(testing::runTask(project.getRunUrl(project.defaultApp())), base + "/run/P1#token=a%20b%2Fc%2Bd");
    EXPECT_EQ(testing::runTask(project.getRunUrl(admin)), base + "/run/P1/" + admin->id + "#token=a%20b%2Fc%2Bd");
    customTokenHook() = []() -> QCoro::Task<std::string> {
        throw AppException("Failed to get custom token: 401");
        co_return std::string();
    };
    EXPECT_THROW(testing::runTask(project.getRunUrl(admin)), AppException);
    customTokenHook() = savedHook;
}

TEST(ProjectRun, ExecutableAppsCompareByIdentityAndRunUnderTheirApp)
{
    VykProject project("Shop");
    ProjectApp *admin = project.addApp("Admin", "Customer", {});
    const ExecutableApp a(project, admin), b(project, admin), none(project);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_FALSE(a == none);
    std::string seen;
    a.run([&] { seen = project.packageName(); });
    EXPECT_EQ(seen, "shop_admin");
    EXPECT_EQ(a.scope().app(), admin);
    EXPECT_TRUE(project.executions.empty());
}

class RunViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPrint = Processor::printHook();
        Processor::printHook() = [this](const std::string &line) { printed.push_back(line); };
        project.actionCode = "void main(){ print('main ran'); }";
    }
    void TearDown() override
    {
        tester.pumpWidget(toolkit::SizedBox::make({}));
        Processor::printHook() = savedPrint;
    }
    toolkit::WidgetRef view(ProjectRunOptions options)
    {
        return toolkit::Directionality::make({.child = projectRunView(project, toolkit::BoxConstraints(0, 390, 0, 844),
                                                                      [this](const VykProcessError &e) {
                                                                          errors.push_back(e.message());
                                                                      },
                                                                      std::move(options))});
    }

    VykProject project{"Shop"};
    toolkit::WidgetTester tester;
    std::function<void(const std::string &)> savedPrint;
    std::vector<std::string> printed;
    std::vector<std::string> errors;
};

TEST_F(RunViewTest, NavigatingRunRunsMainOnceAndRestartsOnRunCount)
{
    tester.pumpWidget(view({.navigator = true}));
    EXPECT_EQ(printed, std::vector<std::string>{"main ran"});
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(runNavigatorKey().isGlobal());
    EXPECT_FALSE(canvasPreviewMode());
    EXPECT_EQ(systemScope()->findVariable("dw")->value().asDouble(), 390);
    EXPECT_EQ(systemScope()->findVariable("dh")->value().asDouble(), 844);

    tester.pumpWidget(view({.navigator = true}));  // a rebuild initialises nothing
    EXPECT_EQ(printed.size(), 1u);
    tester.pumpWidget(view({.navigator = true, .runCount = 1}));
    EXPECT_EQ(printed.size(), 2u);
}

TEST_F(RunViewTest, CanvasPreviewAndDebugRunsAndCodeFailures)
{
    project.actionCode = "void main(){ int x = 'text'; }";
    tester.pumpWidget(view({.debug = true}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(canvasPreviewMode());
    EXPECT_TRUE(runNavigatorKey().isNull());
    EXPECT_TRUE(runScaffoldKey().isNull());
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(RunViewTest, PagesInitialiseOnceWhileRunningAndOnEveryUpdateWhileEditing)
{
    Screen page("Home", dateTimeFromMicros(0), 0,
                Screen::Options{.actionCode = "void initState(){ print('init'); }", .project = &project});
    auto show = [&](RuntimeMode mode) {
        tester.pumpWidget(toolkit::Directionality::make(
            {.child = ConfigurationProvider::make(
                 {.onError = std::make_shared<const std::function<void(const VykProcessError &)>>(
                      [this](const VykProcessError &e) { errors.push_back(e.message()); }),
                  .child = RuntimeProvider::make({.mode = mode, .child = screenRunView(page)})})}));
    };
    show(RuntimeMode::run);
    show(RuntimeMode::run);
    EXPECT_EQ(printed, std::vector<std::string>{"init"});
    EXPECT_NE(tester.findElement<ScreenNotGeneratedView>(), nullptr);
    show(RuntimeMode::edit);
    EXPECT_EQ(printed.size(), 1u);  // no initState while editing
    EXPECT_EQ(tester.findElement<ScreenNotGeneratedView>(), nullptr);

    // Failing page code goes to the nearest callback.
    page.actionCode = "int broken = 'text';";
    show(RuntimeMode::edit);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(page.processor()->findVariable("pageState"));
}

TEST_F(RunViewTest, PageLoadRunsOncePerEntryIntoRunningAndBuildIsCalledOnlyThere)
{
    Screen page("Home", dateTimeFromMicros(0), 0,
                Screen::Options{.actionCode = "void build(context){ print(context == null ? 'no context' : 'build'); }",
                                .project = &project});
    page.onPageLoad.push_back(ActionModel::fromJson(Json{{"type", "custom"}, {"code", "print('load');"}}, "onPageLoad"));
    const auto flows = [&] { return std::count(printed.begin(), printed.end(), "load"); };
    const auto builds = [&] { return printed.size() - size_t(flows()); };
    // Post-frame work reaches the tester's frames through the scheduler binding.
    toolkit::SchedulerBinding frames(&tester.host().scheduler(), true);
    auto show = [&](RuntimeMode mode) {
        tester.pumpWidget(toolkit::Directionality::make(
            {.child = RuntimeProvider::make({.mode = mode, .child = screenRunView(page)})}));
        tester.pump();
    };
    show(RuntimeMode::run);
    show(RuntimeMode::run);
    EXPECT_EQ(flows(), 1);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "build"), long(builds()));
    EXPECT_GT(builds(), 0u);
    const size_t built = builds();
    show(RuntimeMode::edit);
    EXPECT_EQ(flows(), 1);
    EXPECT_EQ(builds(), built); // no "build" call while editing
    show(RuntimeMode::run);
    EXPECT_EQ(flows(), 2); // entering the running mode again
    EXPECT_TRUE(page.processor()->findVariable("params"));
}

} // namespace
} // namespace brevane
