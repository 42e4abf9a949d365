#include "models/project/project_run.h"

#include "support/test_support.h"

#include "components/preview/stack_action_cubit.h"
#include "components/rendering/runtime_provider.h"
#include "models/data_sources/app_auth_runtime.h"
#include "models/data_sources/data_source_registry.h"
#include "models/state_namespace.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "parameter/collection_query_data_loader_future_parameter.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/widgets/basic.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

#include <coroutine>

namespace brevane {
namespace {

// A stored session the test hands over when it chooses.
struct SessionGate {
    std::coroutine_handle<> waiting;
    AppAuthState result;
};
struct WaitFor {
    SessionGate *gate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { gate->waiting = handle; }
    AppAuthState await_resume() const { return gate->result; }
};

// An app with sign-in: "Login" for signed-out users (the entry page),
// "Home" for signed-in ones (the page after login), and "About" for all.
class RunSignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppAuthRuntime::resetForTesting();
        appAuthStateHook() = nullptr;
        std::vector<std::unique_ptr<Screen>> pages;
        for (const auto &[name, access] : {std::pair{"Login", PageAccess::unauthenticatedOnly},
                                           std::pair{"Home", PageAccess::authenticated},
                                           std::pair{"About", PageAccess::isPublic}}) {
            pages.push_back(std::make_unique<Screen>(name, dateTimeFromMicros(0), 0,
                                                     Screen::Options{.pageAccess = access, .project = &project}));
        }
        project.addAllScreens(std::move(pages));
        login = project.screens[0].get();
        home = project.screens[1].get();
        about = project.screens[2].get();
        project.settings.setAuthenticationEnabled(true);
        project.scope().setEntryScreen(login);
        project.scope().setAfterLoginScreenId(home->id());
        StackActionCubit::instance().reset(nullptr);
        savedReader = AppAuthRuntime::storedSessionReader();
    }
    void TearDown() override
    {
        tester.pumpWidget(toolkit::SizedBox::make({}));
        AppAuthRuntime::storedSessionReader() = savedReader;
        AppAuthRuntime::resetForTesting();
        appAuthStateHook() = nullptr;
        StackActionCubit::instance().reset(nullptr);
    }
    void show(int runCount = 0)
    {
        tester.pumpWidget(toolkit::Directionality::make(
            {.child = projectRunView(project, toolkit::BoxConstraints(0, 390, 0, 844), nullptr,
                                     {.navigator = true, .runCount = runCount})}));
    }
    void settle()
    {
        QCoreApplication::processEvents();
        tester.pump();
        tester.pump();
    }
    StackActionCubit &stack() { return StackActionCubit::instance(); }
    AppAuthController &controller() { return AppAuthRuntime::observableController(project); }

    VykProject project{"Shop"};
    Screen *login = nullptr;
    Screen *home = nullptr;
    Screen *about = nullptr;
    toolkit::WidgetTester tester;
    // Post-frame work reaches the tester's frames through the binding.
    toolkit::SchedulerBinding frames{&tester.host().scheduler(), true};
    std::function<QCoro::Task<AppAuthState>(const VykProject &)> savedReader;
};

TEST_F(RunSignInTest, WhileTheStoredSignInIsRestoredOnlyProgressShowsThenTheStartUpPageOpens)
{
    SessionGate gate;
    AppAuthRuntime::storedSessionReader() = [&gate](const VykProject &) -> QCoro::Task<AppAuthState> {
        WaitFor wait{&gate};
        co_return co_await wait;
    };
    show();
    settle();
    ASSERT_TRUE(gate.waiting);
    EXPECT_TRUE(controller().state().isRestoring());
    EXPECT_NE(tester.findElement<RunProgressIndicator>(), nullptr);

    gate.result = AppAuthState::authenticated({"u1", std::nullopt});
    std::exchange(gate.waiting, {}).resume();
    settle();
    EXPECT_EQ(tester.findElement<RunProgressIndicator>(), nullptr);
    EXPECT_EQ(stack().state().viewable, home);
}

TEST_F(RunSignInTest, SignInChangesMoveOffPagesTheNewStateRefuses)
{
    project.settings.setAuthenticationEnabled(true);
    AppAuthRuntime::storedSessionReader() = nullptr; // restores as signed out
    show();
    settle();
    ASSERT_NE(stack().attachedObserver(), nullptr);
    EXPECT_EQ(stack().attachedObserver()->root, login);

    // Signing in on the login page leads to the page after login.
    stack().attachedObserver()->didPush({login, "Login"});
    controller().publish(AppAuthState::authenticated({"u1", std::nullopt}));
    settle();
    EXPECT_EQ(stack().state().viewable, home);

    // Signing out on a page for signed-in users leaves it at once.
    stack().attachedObserver()->didPush({home, "Home"});
    controller().publish(AppAuthState::signedOut());
    EXPECT_EQ(stack().state().viewable, login);

    // A public page stays open through a sign-in that only starts loading.
    stack().attachedObserver()->didPush({about, "About"});
    AppAuthState loading = AppAuthState::signedOut();
    loading.isLoading = true;
    controller().publish(loading);
    settle();
    EXPECT_EQ(stack().currentPage(), about);
}

ComponentPtr userLoader(const std::string &collection)
{
    ComponentReadContext context;
    auto future = std::make_shared<CollectionQueryDataLoaderFutureParameter>(ParameterInfo::named("future"),
                                                                             DataLoaderFutureMode::dataCollection);
    future->fromJson(Json{{"mode", "dataCollection"},
                          {"collection", collection},
                          {"where", {{"field", "owner"}, {"value", {{"type", "authentication"}}}}}},
                     context);
    return std::make_shared<Component>("DataLoaderWidget", std::vector<ParameterPtr>{future});
}

TEST_F(RunSignInTest, OnlyAChangeOfUserRescopesTheCollectionsFilteredByUser)
{
    project.settings.setAuthenticationEnabled(false);
    about->updateRoot(userLoader("orders"));
    CollectionRowCache &cache = CollectionRowCache::instance();
    cache.clear();
    show();
    settle();
    const auto publish = [&](std::optional<std::string> user, bool loading = false) {
        AppAuthState state = user ? AppAuthState::authenticated({*user, std::nullopt}) : AppAuthState::signedOut();
        state.isLoading = loading;
        controller().publish(state);
    };
    publish("u1");
    EXPECT_EQ(cache.authResyncCount("orders"), 1);
    publish("u1", true); // same user, only loading
    EXPECT_EQ(cache.authResyncCount("orders"), 1);
    publish(std::nullopt);
    EXPECT_EQ(cache.authResyncCount("orders"), 2);
    publish("u2");
    EXPECT_EQ(cache.authResyncCount("orders"), 3);
    EXPECT_EQ(cache.pendingBackendVersion("orders"), 3);

    // A disposed run no longer follows the controller.
    tester.pumpWidget(toolkit::SizedBox::make({}));
    publish("u3");
    EXPECT_EQ(cache.authResyncCount("orders"), 3);
}

TEST_F(RunSignInTest, RestartingRemakesTheSignInBindingAndAnOldReleaseKeepsTheNewOne)
{
    project.settings.setAuthenticationEnabled(false);
    AppAuthController *own = &controller();
    auto first = AppAuthRuntime::mountRuntime(project, true);
    EXPECT_NE(&controller(), own); // the simulation's controller
    auto second = AppAuthRuntime::mountRuntime(project, true);
    AppAuthController *current = &controller();
    first(); // the older mount's release leaves the newer binding
    EXPECT_EQ(&controller(), current);
    second();
    EXPECT_EQ(&controller(), own); // back to the project's own controller
}

} // namespace
} // namespace brevane
