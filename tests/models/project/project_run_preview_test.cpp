#include "models/project/project_run.h"

#include "support/test_support.h"

#include "compiler/component_id_cache.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_control.h"
#include "compiler/vyk_variable.h"
#include "components/preview/event_log_bloc.h"
#include "components/rendering/data_loader_widget.h"
#include "models/vyk_ui_core/collection_form_state.h"
#include "components/rendering/runtime_provider.h"
#include "models/data_sources/data_source_registry.h"
#include "models/data_sources/supabase_data_source.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <QtCore/QTimer>
#include <gtest/gtest.h>

namespace brevane {
namespace {

// A project with one page, shown as a navigating run or a canvas preview.
class RunPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.id = "P1";
        std::vector<std::unique_ptr<Screen>> pages;
        pages.push_back(std::make_unique<Screen>("Home", dateTimeFromMicros(0), 0, Screen::Options{.project = &project}));
        project.addAllScreens(std::move(pages));
        home = project.screens[0].get();
        savedApi = Processor::apiHook();
        Processor::apiHook() = nullptr;
    }
    void TearDown() override
    {
        tester.pumpWidget(toolkit::SizedBox::make({}));
        Processor::resetProcessorMap(project.sharedProcessor());
        setHalted(*project.processor(), false);
        Processor::apiHook() = savedApi;
    }
    void show(ProjectRunOptions options, RuntimeMode mode = RuntimeMode::run)
    {
        tester.pumpWidget(toolkit::Directionality::make(
            {.child = RuntimeProvider::make(
                 {.mode = mode,
                  .child = projectRunView(project, toolkit::BoxConstraints(0, 390, 0, 844),
                                          [this](const VykProcessError &e) { errors.push_back(e.message()); },
                                          std::move(options))})}));
    }
    int64_t ticks()
    {
        VykVariable *v = project.processor()->findVariable("ticks");
        return v && v->storedValue.isInt() ? v->storedValue.asInt() : -1;
    }
    // Runs the event loop until a host timer of the same period has fired
    // a few times, so that every timer of the code had its turns.
    static void letTimersTick()
    {
        int beats = 0;
        QTimer clock;
        clock.setInterval(1);
        QObject::connect(&clock, &QTimer::timeout, [&beats] { ++beats; });
        clock.start();
        EXPECT_TRUE(testing::processEventsUntil([&] { return beats >= 5; }));
    }

    VykProject project{"Shop"};
    Screen *home = nullptr;
    toolkit::WidgetTester tester;
    std::vector<std::string> errors;
    std::function<void(const std::string &, const std::vector<vyk::Value> &)> savedApi;
};

TEST_F(RunPreviewTest, ACanvasPreviewHaltsTheProjectsCodeUntilTheNextRun)
{
    project.actionCode = "var ticks = 0; void main() { Timer.periodic(Duration(milliseconds: 1), (t) { ticks++; }); }";
    show({.navigator = true});
    ASSERT_TRUE(testing::processEventsUntil([&] { return ticks() >= 2; }));
    EXPECT_FALSE(isHalted(project.processor()));

    // A page preview keeps the timers but halts the code that started them.
    show({.debug = true, .screen = home}, RuntimeMode::edit);
    EXPECT_TRUE(isHalted(project.processor()));
    const int64_t before = ticks();
    letTimersTick();
    EXPECT_EQ(ticks(), before);

    // Running the app again runs its code again.
    show({.navigator = true, .runCount = 1});
    EXPECT_FALSE(isHalted(project.processor()));
    EXPECT_TRUE(testing::processEventsUntil([&] { return ticks() >= 2; }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RunPreviewTest, RunCachesAreClearedOncePerTurnByPreviewsAndAlwaysByRuns)
{
    auto fill = [] {
        componentIdCache()["c1"] = std::make_shared<Component>("Text", std::vector<ParameterPtr>{});
        CollectionFormState::of("orders")["_pkValue"] = vyk::Value::utf8("o-1");
        DataLoaderWidget::futureCache()["data:orders"] = std::make_shared<int>(1);
    };
    auto cleared = [] {
        return componentIdCache().empty() && !CollectionFormState::getField("orders", "_pkValue") &&
               !DataLoaderWidget::hasCachedFuture("data:orders");
    };
    QCoreApplication::processEvents(); // no guard left from earlier runs
    fill();
    show({.debug = true, .screen = home}, RuntimeMode::edit);
    EXPECT_TRUE(cleared());
    fill();
    show({.debug = true, .runCount = 1, .screen = home}, RuntimeMode::edit);
    EXPECT_FALSE(cleared()) << "a second preview in the same turn clears nothing";
    QCoreApplication::processEvents();
    show({.debug = true, .runCount = 2, .screen = home}, RuntimeMode::edit);
    EXPECT_TRUE(cleared());
    fill();
    show({.navigator = true});
    EXPECT_TRUE(cleared());
    fill();
    show({.navigator = true, .runCount = 1});
    EXPECT_TRUE(cleared());
}

TEST_F(RunPreviewTest, ChangingTheSimulationProjectForgetsCollectionForms)
{
    DataSourceRegistry &registry = DataSourceRegistry::instance();
    auto release = registry.mountRuntime(project, false);
    CollectionFormState::of("orders")["name"] = vyk::Value::utf8("kept");
    auto same = registry.mountRuntime(project, false);
    EXPECT_TRUE(CollectionFormState::getField("orders", "name"));
    auto simulated = registry.mountRuntime(project, true);
    EXPECT_FALSE(CollectionFormState::getField("orders", "name"));
    simulated();
}

TEST_F(RunPreviewTest, WhatTheCodePrintsAndFailsWithReachesTheConsoleOfTheRunsMode)
{
    EventLogBloc &log = EventLogBloc::instance();
    log.add(LogMessageEvent{RuntimeMode::run, {"earlier run"}});
    project.actionCode = "void main() { print('hello'); int x = 'text'; }";
    show({.navigator = true});
    ASSERT_EQ(errors.size(), 1u);
    const auto &messages = log.state().messagesOf(RuntimeMode::run);
    ASSERT_EQ(messages.size(), 2u) << "the error is shown once, however many levels it left";
    EXPECT_EQ(messages[0].text, "hello");
    EXPECT_FALSE(messages[0].isError);
    EXPECT_TRUE(messages[1].isError);
    EXPECT_NE(messages[1].text.find(errors[0]), std::string::npos) << messages[1].text;

    // A canvas preview files what arrives later under its own mode.
    show({.debug = true, .screen = home}, RuntimeMode::edit);
    EXPECT_EQ(log.currentMode(), RuntimeMode::edit);
    EXPECT_EQ(log.state().messagesOf(RuntimeMode::run).size(), 2u);
    EXPECT_EQ(log.state().messagesOf(RuntimeMode::edit).size(), 2u);
}

TEST_F(RunPreviewTest, StudioSimulationCanBeSwitchedOffAndSupabaseCollectionsCountAsRealBackends)
{
    toolkit::BuildContext *running = nullptr;
    toolkit::BuildContext *optedOut = nullptr;
    auto probe = [](toolkit::BuildContext *&slot) {
        return toolkit::Builder::make({.builder = [&slot](toolkit::BuildContext &c) {
            slot = &c;
            return toolkit::SizedBox::shrink();
        }});
    };
    tester.pumpWidget(toolkit::Column::make(
        {.children = {RuntimeProvider::make({.mode = RuntimeMode::run, .child = probe(running)}),
                      RuntimeProvider::make(
                          {.mode = RuntimeMode::run, .studioSimulationOff = true, .child = probe(optedOut)})}}));
    ASSERT_TRUE(running && optedOut);
    EXPECT_FALSE(projectRunFlags(project, {.navigator = true, .context = optedOut}).studioSimulation);

    struct Case {
        const char *name;
        Json connect; // null: none set up
        Json source;
        bool real;
        std::string connection;
    };
    const Json none;
    const Case cases[] = {
        {"collection with its own URL and key", none,
         {{"type", "supabase"}, {"projectUrl", "https://a.example"}, {"publishableKey", "pk"}}, true, ""},
        {"legacy anon key", none, {{"type", "supabase"}, {"projectUrl", "https://a.example"}, {"anonKey", "pk"}}, true,
         ""},
        {"blank URL", none, {{"type", "supabase"}, {"projectUrl", "  "}, {"publishableKey", "pk"}}, false, ""},
        {"completed from an incomplete project connection", {{"publishableKey", "pk"}},
         {{"type", "supabase"}, {"projectUrl", "https://a.example"}}, true, "|pk"},
        {"not a Supabase collection", none,
         {{"type", "firestore"}, {"projectUrl", "https://a.example"}, {"publishableKey", "pk"}}, false, ""},
        {"project connection alone", {{"projectUrl", "https://b.example"}, {"anonKey", "k2"}}, {{"type", "local"}},
         true, "https://b.example|k2"},
    };
    for (const Case &c : cases) {
        Json settings{{"authenticationEnabled", true}};
        if (!c.connect.is_null())
            settings["supabaseConnect"] = c.connect;
        project.settings = ProjectSettingsModel::fromJson(settings);
        project.dataCollections.clear();
        project.dataCollections.push_back(
            std::make_unique<DataCollectionRecord>(DataCollectionRecord{Json{{"collection", "orders"}, {"source", c.source}}}));
        const ProjectRunFlags flags = projectRunFlags(project, {.navigator = true, .context = running});
        EXPECT_TRUE(flags.studioSimulation) << c.name;
        EXPECT_EQ(flags.realSupabase, c.real) << c.name;
        EXPECT_EQ(flags.simulatedSignIn, !c.real) << c.name;
        EXPECT_EQ(flags.supabaseConnection, c.connection) << c.name;
    }
}

} // namespace
} // namespace brevane
