#include "models/project/project_run.h"

#include "support/test_support.h"

#include "compiler/processor/processor.h"
#include "components/preview/event_log_bloc.h"
#include "components/preview/stack_action_cubit.h"
#include "components/rendering/runtime_provider.h"
#include "models/data_sources/data_source_registry.h"
#include "models/vyk_state_engine.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "parameter/collection_query_data_loader_future_parameter.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

#include <map>

namespace brevane {
namespace {

std::unique_ptr<Screen> page(VykProject &project, const std::string &name)
{
    return std::make_unique<Screen>(name, dateTimeFromMicros(0), 0, Screen::Options{.project = &project});
}

// A project with two pages, run in the running mode.
class RunServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.id = "P1";
        std::vector<std::unique_ptr<Screen>> pages;
        pages.push_back(page(project, "Home"));
        pages.push_back(page(project, "Cart"));
        project.addAllScreens(std::move(pages));
        home = project.screens[0].get();
        cart = project.screens[1].get();
        stack().reset(nullptr);
        savedReader = VykStateEngine::storageReader();
    }
    void TearDown() override
    {
        tester.pumpWidget(toolkit::SizedBox::make({}));
        VykStateEngine::storageReader() = savedReader;
        stack().reset(nullptr);
    }
    static StackActionCubit &stack() { return StackActionCubit::instance(); }
    void show(ProjectRunOptions options, RuntimeMode mode = RuntimeMode::run)
    {
        tester.pumpWidget(toolkit::Directionality::make(
            {.child = RuntimeProvider::make(
                 {.mode = mode,
                  .child = projectRunView(project, toolkit::BoxConstraints(0, 390, 0, 844),
                                          [this](const VykProcessError &e) { errors.push_back(e.message()); },
                                          std::move(options))})}));
    }

    VykProject project{"Shop"};
    Screen *home = nullptr;
    Screen *cart = nullptr;
    toolkit::WidgetTester tester;
    std::vector<std::string> errors;
    std::function<std::optional<std::string>(const std::string &)> savedReader;
};

TEST_F(RunServicesTest, ARunClearsTheConsoleOfItsOwnModeOnly)
{
    EventLogBloc &log = EventLogBloc::instance();
    log.add(ClearMessageEvent{RuntimeMode::run});
    log.add(ClearMessageEvent{RuntimeMode::edit});
    log.add(LogMessageEvent{RuntimeMode::run, {"old run output"}});
    log.add(LogMessageEvent{RuntimeMode::edit, {"canvas output"}});
    const std::size_t editHash = log.state().hashes.at(RuntimeMode::edit);
    show({.navigator = true});
    // Only what this run's code printed is left.
    for (const ConsoleMessage &message : log.state().messagesOf(RuntimeMode::run))
        EXPECT_NE(message.text, "old run output");
    ASSERT_EQ(log.state().messagesOf(RuntimeMode::edit).size(), 1u);
    EXPECT_EQ(log.state().hashes.at(RuntimeMode::edit), editHash);
}

TEST_F(RunServicesTest, TheNavigationStartsAtTheStackRootAndIsDetachedAtDisposal)
{
    // A fresh stack: the app's start page.
    show({.navigator = true});
    ASSERT_NE(stack().attachedObserver(), nullptr);
    EXPECT_EQ(stack().attachedObserver()->root, project.scope().startScreen());
    stack().attachedObserver()->didPush({cart, "Cart"});
    EXPECT_EQ(stack().currentPage(), cart);

    // Restarting after the stack was reset to the cart starts there.
    stack().reset(cart);
    show({.navigator = true, .runCount = 1});
    EXPECT_EQ(stack().attachedObserver()->root, cart);
    EXPECT_EQ(stack().currentPage(), nullptr);

    // A stack root of another project is not followed.
    VykProject other("Other");
    other.addAllScreens([&] {
        std::vector<std::unique_ptr<Screen>> pages;
        pages.push_back(page(other, "Elsewhere"));
        return pages;
    }());
    stack().reset(other.screens[0].get());
    show({.navigator = true, .runCount = 2});
    EXPECT_EQ(stack().attachedObserver()->root, project.scope().startScreen());

    stack().attachedObserver()->didPush({home, "Home"});
    tester.pumpWidget(toolkit::SizedBox::make({}));
    EXPECT_EQ(stack().attachedObserver(), nullptr);
    EXPECT_TRUE(stack().state().pageRoutes.empty());
}

TEST_F(RunServicesTest, ADisposedRunLeavesTheNewerRunsBindingsInPlace)
{
    RuntimeNavigationObserver *first = nullptr;
    show({.navigator = true});
    first = stack().attachedObserver().get();
    show({.navigator = true, .runCount = 1});
    RuntimeNavigationObserver *second = stack().attachedObserver().get();
    EXPECT_NE(first, second);
    // The old observer's navigation no longer reaches the stack.
    stack().detach(first);
    EXPECT_EQ(stack().attachedObserver().get(), second);
}

TEST_F(RunServicesTest, InStackActionsShowOverAnAppWithoutShell)
{
    show({.navigator = true});
    EXPECT_EQ(tester.findElement<StackActionWidget>(), nullptr);
    stack().pushAction(std::make_shared<InStackAction>(
        InStackAction{"toast", [](toolkit::BuildContext &) { return toolkit::SizedBox::make({.width = 10, .height = 10}); }}));
    tester.pump();
    EXPECT_NE(tester.findElement<StackActionWidget>(), nullptr);
    stack().removeAction("toast");
    tester.pump();
    EXPECT_EQ(tester.findElement<StackActionWidget>(), nullptr);
}

TEST_F(RunServicesTest, PersistedAppStateIsHydratedAndBadValuesAreSkipped)
{
    auto state = [&](const std::string &name, DataType type, const std::string &initial, bool persist) {
        auto variable = std::make_shared<StateVariableModel>(
            name, type, StateScope::app, StateVariableOptions{.initialValue = initial, .persist = persist});
        project.appState.put(name, variable);
        return variable;
    };
    auto count = state("count", DataType::intType(), "1", true);
    auto title = state("title", DataType::stringType(), "'start'", true);
    auto broken = state("broken", DataType::intType(), "3", true);
    auto notKept = state("notKept", DataType::intType(), "4", false);
    const std::map<std::string, std::string> stored{{"vykState/P1/count", "42"},
                                                    {"vykState/P1/title", "\"saved\""},
                                                    {"vykState/P1/broken", "\"not a number\""},
                                                    {"vykState/P1/notKept", "9"}};
    VykStateEngine::storageReader() = [&](const std::string &key) -> std::optional<std::string> {
        const auto found = stored.find(key);
        return found == stored.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    count->setStoredValue(vyk::Value::integer(7));
    show({.navigator = true});
    EXPECT_EQ(count->value().asInt(), 42);
    EXPECT_EQ(vyk::toUtf8(title->value().asString()), "saved");
    EXPECT_EQ(broken->value().asInt(), 3);
    EXPECT_EQ(notKept->value().asInt(), 4);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RunServicesTest, RunsBindTheDataSourceRegistryUntilDisposed)
{
    DataSourceRegistry &registry = DataSourceRegistry::instance();
    const auto previewed = [&] {
        int n = 0;
        for (const auto &[token, p] : registry.previewedProjects())
            n += p == &project;
        return n;
    };
    show({.debug = true, .screen = home}, RuntimeMode::edit);
    EXPECT_EQ(previewed(), 1);
    show({.debug = true, .runCount = 1, .screen = home}, RuntimeMode::edit);
    EXPECT_EQ(previewed(), 1); // remade, not added
    tester.pumpWidget(toolkit::SizedBox::make({}));
    EXPECT_EQ(previewed(), 0);
}

TEST_F(RunServicesTest, StudioSimulationAndSimulatedSignInFollowTheCallerAndTheSettings)
{
    toolkit::BuildContext *running = nullptr;
    tester.pumpWidget(RuntimeProvider::make(
        {.mode = RuntimeMode::run, .child = toolkit::Builder::make({.builder = [&](toolkit::BuildContext &c) {
                                        running = &c;
                                        return toolkit::SizedBox::shrink();
                                    }})}));
    ASSERT_NE(running, nullptr);
    struct Case {
        const char *name;
        Json settings;
        bool navigator;
        bool studio;
        bool simulatedSignIn;
        std::string supabase;
    };
    const Json signIn{{"authenticationEnabled", true}};
    const Case cases[] = {
        {"canvas preview", signIn, false, false, false, ""},
        {"sign-in off", Json::object(), true, true, false, ""},
        {"no provider", signIn, true, true, true, ""},
        {"unconfigured Firebase", Json{{"authenticationEnabled", true}, {"authenticationProvider", "firebase"}}, true,
         true, true, ""},
        {"real Supabase",
         Json{{"authenticationEnabled", true},
              {"authenticationProvider", "supabase"},
              {"supabaseConnect", {{"projectUrl", "https://x.example"}, {"publishableKey", "pk"}}}},
         true, true, false, "https://x.example|pk"},
    };
    for (const Case &c : cases) {
        project.settings = ProjectSettingsModel::fromJson(c.settings);
        const ProjectRunFlags flags = projectRunFlags(project, {.navigator = c.navigator, .context = running});
        EXPECT_EQ(flags.studioSimulation, c.studio) << c.name;
        EXPECT_EQ(flags.simulatedSignIn, c.simulatedSignIn) << c.name;
        EXPECT_EQ(flags.supabaseConnection, c.supabase) << c.name;
    }
    // Without the caller's context (or outside the running mode) there is
    // no simulation.
    EXPECT_FALSE(projectRunFlags(project, {.navigator = true}).studioSimulation);
}

TEST_F(RunServicesTest, TheBusyLayerFollowsTheProjectsSavingState)
{
    show({.navigator = true});
    EXPECT_EQ(tester.findElement<RunProgressIndicator>(), nullptr);
    project.runBusy.emit(true);
    tester.pump();
    EXPECT_NE(tester.findElement<RunProgressIndicator>(), nullptr);
    project.runBusy.emit(false);
    tester.pump();
    EXPECT_EQ(tester.findElement<RunProgressIndicator>(), nullptr);
}

// A data loader reading `collection` with a stored query document, and a
// second loader parameter that must not be examined.
ComponentPtr loader(const std::string &collection, const Json &where, const std::string &secondCode = {})
{
    ComponentReadContext context;
    auto first = std::make_shared<CollectionQueryDataLoaderFutureParameter>(ParameterInfo::named("future"),
                                                                            DataLoaderFutureMode::dataCollection);
    first->fromJson(Json{{"mode", "dataCollection"}, {"collection", collection}, {"where", where}}, context);
    auto second = std::make_shared<DataLoaderFutureParameter>(ParameterInfo::named("other"));
    second->fromJson(Json{{"code", secondCode}, {"mode", "code"}}, context);
    return std::make_shared<Component>("DataLoaderWidget", std::vector<ParameterPtr>{first, second});
}

TEST_F(RunServicesTest, CollectionsReadForTheSignedInUserAreAuthDependent)
{
    const Json byUser{{"field", "owner"}, {"value", Json{{"type", "authentication"}, {"field", "id"}}}};
    const Json nested{{"children", Json::array({Json{{"valueCode", "Auth.user.id"}}})}};
    const Json plain{{"field", "price"}, {"valueCode", "10"}};
    auto column = std::make_shared<MultiHolder>("Column", std::vector<ParameterPtr>{});
    column->addChild(loader("orders", byUser));
    column->addChild(loader("carts", nested));
    column->addChild(loader("products", plain, "Auth.user.id")); // only the first parameter counts
    column->addChild(loader("", byUser));                         // names no collection
    home->updateRoot(column);
    auto again = std::make_shared<MultiHolder>("Column", std::vector<ParameterPtr>{});
    again->addChild(loader("orders", byUser));
    cart->updateRoot(again);
    EXPECT_EQ(authDependentCollections(project), (std::vector<std::string>{"orders", "carts"}));
}

} // namespace
} // namespace brevane
