#include "models/project/project_run.h"
#include "models/api/api_group_model.h"

#include "common/app_exception.h"
#include "common/logger.h"
#include "common/task.h"
#include "common/text_utils.h"
#include "models/actions/action_model.h"
#include "compiler/component_id_cache.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_control.h"
#include "compiler/vyk_variable.h"
#include "components/rendering/component_boundary.h"
#include "components/rendering/component_providers.h"
#include "components/rendering/data_loader_widget.h"
#include "models/vyk_ui_core/collection_form_state.h"
#include "components/rendering/preview_error_boundary.h"
#include "components/rendering/process_error_widget.h"
#include "components/rendering/state_management_bloc.h"
#include "components/preview/event_log_bloc.h"
#include "components/preview/stack_action_cubit.h"
#include "cubit/null_placeholders.h"
#include "cubit/selection_cubit.h"
#include "models/actions/auth_navigation_guard.h"
#include "models/data_sources/app_auth_runtime.h"
#include "models/data_sources/data_source_registry.h"
#include "models/data_sources/supabase_data_source.h"
#include "models/vyk_state_engine.h"
#include "toolkit/widgets/stack.h"
#include "models/model_scopes.h"
#include "models/state_namespace.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "parameter/data_loader_future_parameter.h"
#include "parameter/operation_cubit.h"
#include "components/rendering/runtime_provider.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"

#include <QCoro/QCoroTask>
#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>

namespace brevane {

using toolkit::BuildContext;
using toolkit::Key;
using toolkit::WidgetRef;

// ---- the executing app

QCoro::Task<void> ExecutableApp::runAsync(std::function<QCoro::Task<void>()> body) const
{
    co_await project->withExecutableAppAsync(app, std::move(body));
}

size_t ExecutableApp::hash() const
{
    return std::hash<const void *>()(project) * 31 + std::hash<const void *>()(app);
}

// ---- process-wide values of the last run

Key &runNavigatorKey()
{
    static Key key;
    return key;
}

Key &runScaffoldKey()
{
    static Key key;
    return key;
}

bool &canvasPreviewMode()
{
    static bool mode = false;
    return mode;
}

namespace {

// Set while the canvas previews initialised in one turn of the event loop
// share one clearing of the run caches.
bool g_cacheGuard = false;

void clearRunCaches()
{
    componentIdCache().clear();
    DataLoaderWidget::clearAllCaches();
    CollectionFormState::clearAll();
}

void setDeviceSize(double width, double height)
{
    const auto system = systemScope();
    for (const auto &[name, value] : {std::pair{"dw", width}, std::pair{"dh", height}}) {
        auto &slot = system->variables[name];
        if (!slot) {
            slot = std::make_shared<VykVariable>(name, vyk::Value(), DataType::doubleType(), true, false);
            slot->retainOnProcessDestroy = true;
            Processor::structureChanged();
        }
        slot->setStoredValue(vyk::Value::floating(value));
    }
}

WidgetRef failureView(const toolkit::FrameworkErrorDetails &details)
{
    return std::make_shared<ProcessErrorWidget>(
        VykProcessError(details.message.toStdString(), "MainScope", VykProcessErrorType::internalError));
}

// The stack outlives projects: its root counts only while it is still one of
// this project's pages.
Viewable *pageOf(const VykProject &project, Viewable *viewable)
{
    for (const auto &page : project.screens) {
        if (page.get() == viewable)
            return viewable;
    }
    return nullptr;
}

WidgetRef rootOf(const AppScope &scope)
{
    return toolkit::Builder::make({.builder = [root = scope.rootComponent()](BuildContext &context) -> WidgetRef {
        return root ? root->build(context) : toolkit::SizedBox::shrink();
    }});
}

// Rebuilds its child whenever the holder emits.
template<class State>
class CubitBuilder : public toolkit::StatefulWidget {
public:
    CubitBuilder(Cubit<State> &cubit, std::function<WidgetRef(BuildContext &, const State &)> builder)
        : cubit(cubit), builder(std::move(builder)) {}
    std::unique_ptr<toolkit::State> createState() const override;
    Cubit<State> &cubit;
    const std::function<WidgetRef(BuildContext &, const State &)> builder;
};

template<class State>
class CubitBuilderState : public toolkit::StateOf<CubitBuilder<State>> {
public:
    void initState() override
    {
        m_subscription = this->widget().cubit.listen([this](const State &) {
            if (this->mounted())
                this->setState();
        });
    }
    WidgetRef build(BuildContext &context) override
    {
        return this->widget().builder(context, this->widget().cubit.state());
    }

private:
    typename Cubit<State>::Subscription m_subscription;
};

template<class State>
std::unique_ptr<toolkit::State> CubitBuilder<State>::createState() const
{
    return std::make_unique<CubitBuilderState<State>>();
}

template<class State>
WidgetRef cubitBuilder(Cubit<State> &cubit, std::function<WidgetRef(BuildContext &, const State &)> builder)
{
    return std::make_shared<CubitBuilder<State>>(cubit, std::move(builder));
}

class ProjectRunWidget : public toolkit::StatefulWidget {
public:
    struct Config {
        VykProject *project = nullptr;
        toolkit::BoxConstraints constraints;
        ConfigurationProvider::Callback onError;
        ProjectRunOptions options;
        ProjectRunFlags flags;
    };
    ProjectRunWidget(Key key, Config config) : StatefulWidget(std::move(key)), config(std::move(config)) {}
    std::unique_ptr<toolkit::State> createState() const override;

    const Config config;
};

class ProjectRunState : public toolkit::StateOf<ProjectRunWidget> {
public:
    void didChangeDependencies() override { init(); }
    void dispose() override;
    WidgetRef build(BuildContext &context) override;

private:
    AppScope scope() const
    {
        const auto &o = widget().config.options;
        return o.appScope ? *o.appScope : widget().config.project->scope();
    }
    void init();
    WidgetRef navigatingContent(const AppScope &appScope);
    void startAuth();
    void onAuthChanged(const AppAuthState &state);
    void afterNextFrame(std::function<void()> work);

    bool m_initialised = false;
    StackActionCubit *m_actionCubit = nullptr;
    Key m_scaffoldKey;
    Key m_navigatorKey;
    Viewable *m_rootViewable = nullptr;
    std::vector<std::shared_ptr<RuntimeNavigationObserver>> m_observers;
    DataSourceRegistry::Release m_registryRelease;
    AppAuthController::Subscription m_authSubscription;
    AppAuthRuntime::Release m_authRelease;
    bool m_authStarted = false;
    std::optional<std::string> m_lastUserId;
    bool m_wasSignedIn = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::unique_ptr<toolkit::State> ProjectRunWidget::createState() const
{
    return std::make_unique<ProjectRunState>();
}

void ProjectRunState::init()
{
    if (m_initialised)
        return;
    const auto &config = widget().config;
    VykProject &project = *config.project;
    const ProjectRunOptions &options = config.options;

    // 1. Bindings of the data sources, released at disposal.
    if (options.navigator) {
        m_authRelease = AppAuthRuntime::mountRuntime(project, config.flags.simulatedSignIn);
        m_registryRelease = DataSourceRegistry::instance().mountRuntime(project, config.flags.studioSimulation);
    }
    else
        m_registryRelease = DataSourceRegistry::instance().mountPreview(project);
    // 2. Keys of this run, also left for host functions.
    if (options.debug) {
        runScaffoldKey() = Key();
        runNavigatorKey() = Key();
    } else {
        m_scaffoldKey = Key::global();
        m_navigatorKey = Key::global();
        runScaffoldKey() = m_scaffoldKey;
        runNavigatorKey() = m_navigatorKey;
    }
    // 3. The console starts empty for this mode, and what the code prints
    // or fails with from now on lands there.
    const RuntimeMode mode = RuntimeProvider::of(context());
    EventLogBloc::instance().add(ClearMessageEvent{mode});
    EventLogBloc::instance().attachInterpreter(mode);
    // 4. A page preview starts its boundaries afresh; a whole run stops
    // every timer and scope of the code run before.
    if (options.screen)
        options.screen->clearBoundaries();
    else
        Processor::resetProcessorMap(project.sharedProcessor());
    // 5. Run caches, once per turn of the event loop for canvas previews.
    if (options.navigator || !g_cacheGuard) {
        clearRunCaches();
        if (!options.navigator) {
            g_cacheGuard = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { g_cacheGuard = false; }, Qt::QueuedConnection);
        }
    }
    // 6.
    OperationCubit::setParamProcessor(project.sharedProcessor());
    Processor::operationType = OperationType::regular;
    // 7. The project's code; its failures go to the caller.
    try {
        project.processor()->initializeVariables();
        // ---- endpoints: the values the endpoints share
        if (project.apiGroupModel)
            project.apiGroupModel->processor()->initializeVariables();
        // ---- end of endpoints
        project.refreshAppStateNamespace();
        project.refreshAuthNamespace();
        VykStateEngine::resetAndHydrate(project);
        project.processor()->executeCode(project.actionCode);
        if (auto main = project.processor()->functions.find("main"); main != project.processor()->functions.end())
            main->second->execute(project.processor(), nullptr, {});
    } catch (const VykProcessError &error) {
        if (config.onError && *config.onError)
            (*config.onError)(error);
    }
    // ---- selection: 8. components report their errors again
    SelectionCubit::errorsSuppressed() = false;
    // ---- end of selection
    // 9.
    m_actionCubit = &StackActionCubit::instance();
    startAuth();
    // 10.
    if (options.navigator) {
        canvasPreviewMode() = false;
        m_rootViewable = pageOf(project, m_actionCubit->state().viewable);
        if (!m_rootViewable)
            m_rootViewable = options.screen ? options.screen : scope().startScreen();
        // ---- selection: no page at all runs on the empty page
        if (!m_rootViewable)
            m_rootViewable = &kNullScreen();
        // ---- end of selection
        m_observers = {m_actionCubit->attachRuntime(m_rootViewable)};
    } else {
        // The code the preview ran stops: its timers, loops and awaits.
        setHalted(*project.processor(), true);
        canvasPreviewMode() = true;
        // ---- selection: the canvas checks feed the issue list
        if (options.screen)
            OperationCubit::validateViewable(*options.screen);
        else
            OperationCubit::analyzeComponents(project);
        // ---- end of selection
    }
    m_initialised = true;
}

void ProjectRunState::dispose()
{
    m_authSubscription.cancel();
    m_alive.reset();
    if (m_authRelease)
        m_authRelease();
    if (m_registryRelease)
        m_registryRelease();
    for (const auto &observer : m_observers)
        m_actionCubit->detach(observer.get());
}

// Sign-in of the previewed app: follow its controller from now on and, with
// sign-in on, restore the stored sign-in once this turn of the event loop
// is over.
void ProjectRunState::startAuth()
{
    if (m_authStarted || !widget().config.options.navigator)
        return;
    m_authStarted = true;
    VykProject *project = widget().config.project;
    m_authSubscription =
        AppAuthRuntime::observableController(*project).listen([this](const AppAuthState &state) { onAuthChanged(state); });
    if (!scope().settings().authenticationEnabled())
        return;
    std::weak_ptr<bool> alive = m_alive;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [alive, project] {
            if (!alive.expired())
                runDetached(AppAuthRuntime::restore(*project));
        },
        Qt::QueuedConnection);
}

void ProjectRunState::afterNextFrame(std::function<void()> work)
{
    std::weak_ptr<bool> alive = m_alive;
    addPostFrameCallback([alive, work = std::move(work)] {
        if (!alive.expired())
            work();
    });
    if (auto *binding = toolkit::SchedulerBinding::instance(); binding && binding->scheduler())
        binding->scheduler()->scheduleFrame();
}

void ProjectRunState::onAuthChanged(const AppAuthState &state)
{
    if (!mounted())
        return;
    VykProject &project = *widget().config.project;
    // A new user (or none) sees other rows of the collections filtered by user.
    const std::optional<std::string> userId = state.user ? std::optional<std::string>(state.user->id) : std::nullopt;
    if (userId != m_lastUserId) {
        for (const std::string &collection : authDependentCollections(project))
            CollectionRowCache::instance().rescopeForAuth(collection);
    }
    m_lastUserId = userId;
    const bool justSignedIn = !m_wasSignedIn && state.isSignedIn();
    m_wasSignedIn = state.isSignedIn();

    if (scope().settings().authenticationEnabled() && !state.isLoading) {
        if (auto *current = dynamic_cast<Screen *>(m_actionCubit->currentPage())) {
            StackActionCubit *stack = m_actionCubit;
            VykProject *p = &project;
            if (justSignedIn && current->pageAccess == PageAccess::unauthenticatedOnly &&
                !AuthNavigationGuard::isAllowed(project, *current, state)) {
                afterNextFrame([this, stack, p, current] {
                    const AppAuthState now = AppAuthRuntime::stateFor(*p);
                    if (!mounted() || stack->currentPage() != current || AuthNavigationGuard::isAllowed(*p, *current, now))
                        return;
                    if (Screen *fallback = AuthNavigationGuard::fallback(*p, now, {current->id()}))
                        stack->reset(fallback);
                });
            } else if (!AuthNavigationGuard::isAllowed(project, *current, state)) {
                if (Screen *fallback = AuthNavigationGuard::fallback(project, state, {current->id()}))
                    stack->reset(fallback);
            } else if (justSignedIn) {
                afterNextFrame([this, stack, p, current] {
                    if (!mounted() || stack->currentPage() != current)
                        return;
                    Screen *next = AuthNavigationGuard::postAuthentication(*p);
                    if (next && next != current)
                        stack->reset(next);
                });
            }
        }
    }
    setState();
}

// The app's shell with the in-stack actions over it.
WidgetRef ProjectRunState::navigatingContent(const AppScope &appScope)
{
    toolkit::WidgetList layers;
    layers.push_back(rootOf(appScope));
    layers.push_back(cubitBuilder<StackActionState>(
        *m_actionCubit, [](BuildContext &, const StackActionState &state) -> WidgetRef {
            toolkit::WidgetList actions;
            for (const auto &action : state.inStackActions)
                actions.push_back(toolkit::Center::make({.child = std::make_shared<StackActionWidget>(action)}));
            return toolkit::Stack::make({.fit = toolkit::StackFit::expand, .children = std::move(actions)});
        }));
    if (widget().config.flags.studioSimulation) {
        VykProject *project = widget().config.project;
        const bool simulatedSignIn = widget().config.flags.simulatedSignIn;
        layers.push_back(cubitBuilder<int>(
            DataSourceRegistry::instance().authScopeSignal, [project, simulatedSignIn](BuildContext &, const int &) {
                std::string badge;
                if (DataSourceRegistry::instance().hasSimulationLocalData(*project))
                    badge = "Simulation · Local data";
                else if (simulatedSignIn)
                    badge = "Simulation auth";
                return toolkit::IgnorePointer::make(
                    {.child = toolkit::Align::make(
                         {.alignment = toolkit::Alignment::topEnd,
                          .child = badge.empty() ? toolkit::SizedBox::shrink()
                                                 : toolkit::Text::make({.data = QString::fromStdString(badge)})})});
            }));
    }
    layers.push_back(cubitBuilder<bool>(widget().config.project->runBusy, [](BuildContext &, const bool &busy) {
        if (!busy)
            return toolkit::SizedBox::shrink();
        return toolkit::ColoredBox::make(
            {.color = toolkit::Color(0x61000000), .child = std::make_shared<RunProgressIndicator>()});
    }));
    return toolkit::Stack::make({.fit = toolkit::StackFit::expand, .children = std::move(layers)});
}

WidgetRef ProjectRunState::build(BuildContext &)
{
    const auto &config = widget().config;
    VykProject &project = *config.project;
    const ProjectRunOptions &options = config.options;
    setDeviceSize(config.constraints.maxWidth(), config.constraints.maxHeight());

    const AppScope appScope = scope();
    WidgetRef content;
    std::shared_ptr<Processor> processor;
    Viewable *viewable = nullptr;
    if (options.navigator && appScope.settings().authenticationEnabled()) {
        // While the stored sign-in is restored nothing of the app shows;
        // afterwards the navigation follows the start-up page of the state.
        const AppAuthState state = AppAuthRuntime::stateFor(project);
        if (state.isRestoring())
            return std::make_shared<RunProgressIndicator>();
        Screen *startup = AuthNavigationGuard::startup(project, state);
        if (startup && startup != m_rootViewable)
            m_actionCubit->reset(startup);
    }
    if (options.navigator) {
        content = PersistentSubtreeErrorBoundary::make(
            {.child = toolkit::SizedBox::expand(navigatingContent(appScope), m_scaffoldKey),
             .fallbackBuilder = failureView});
        processor = mainScope();
        viewable = m_rootViewable;
    } else {
        const std::string projectId = project.id;
        content = StateManagementBuilder::make(
            {.buildWhen = [projectId](const StateManagementState &s) { return s.matches(projectId, RuntimeMode::edit); },
             .builder = [appScope](BuildContext &) -> WidgetRef {
                 return PersistentSubtreeErrorBoundary::make({.child = rootOf(appScope), .fallbackBuilder = failureView});
             }});
        processor = project.sharedProcessor();
        viewable = options.screen ? options.screen : appScope.startScreen();
        // ---- selection: no page at all previews the empty page
        if (!viewable)
            viewable = &kNullScreen();
        // ---- end of selection
    }
    return ConfigurationProvider::make(
        {.onError = config.onError,
         .child = ProcessorProvider::make(
             {.processor = processor,
              .child = LocalRunKeysProvider::make(
                  {.navigatorKey = m_navigatorKey,
                   .scaffoldKey = m_scaffoldKey,
                   .child = ViewableProvider::make({.viewable = viewable, .child = content})})})});
}

} // namespace

ProjectRunFlags projectRunFlags(const VykProject &project, const ProjectRunOptions &options)
{
    ProjectRunFlags flags;
    flags.studioSimulation =
        options.navigator && options.context && RuntimeProvider::usesStudioSimulation(*options.context);
    if (!flags.studioSimulation)
        return flags;
    const AppScope scope = options.appScope ? *options.appScope : project.scope();
    // A real Supabase backend: the project's own connection, or a Supabase
    // collection that can reach its project.
    const std::optional<VykSupabaseConnect> connect = VykSupabaseConnect::of(project);
    flags.realSupabase = connect && connect->isValid();
    for (size_t i = 0; i < project.dataCollections.size() && !flags.realSupabase; ++i) {
        const DataCollectionRecord &collection = *project.dataCollections[i];
        flags.realSupabase =
            SupabaseDataSource::isSupabase(collection) && SupabaseDataSource::hasConnection(collection, project);
    }
    if (flags.realSupabase && connect)
        flags.supabaseConnection = trimmedText(connect->projectUrl) + "|" + trimmedText(connect->publishableKey);
    const bool realSupabase = flags.realSupabase;
    const auto provider = scope.settings().authenticationProvider();
    const std::string providerName = !provider ? std::string()
                                     : *provider == AppAuthenticationProvider::supabase ? "supabase"
                                                                                          : "firebase";
    flags.simulatedSignIn = scope.settings().authenticationEnabled() && !realSupabase &&
                            (!provider || AuthAction::providerSetupIssue(project, providerName).has_value());
    return flags;
}

namespace {
WidgetRef makeRunWidget(VykProject &project, const toolkit::BoxConstraints &constraints,
                        const ConfigurationProvider::Callback &onError, const ProjectRunOptions &options)
{
    // A new run state whenever what identifies the run changes.
    const AppScope scope = options.appScope ? *options.appScope : project.scope();
    const ProjectRunFlags flags = projectRunFlags(project, options);
    const QString identity = QStringLiteral("run|%1|%2|%3|%4|%5|%6")
                                 .arg(quintptr(&project))
                                 .arg(options.runCount)
                                 .arg(options.navigator ? QString::fromStdString(scope.publishId()) : QString())
                                 .arg(flags.studioSimulation)
                                 .arg(flags.simulatedSignIn)
                                 .arg(QString::fromStdString(flags.supabaseConnection));
    ProjectRunOptions kept = options;
    kept.context = nullptr; // the caller's context is not kept past this build
    return std::make_shared<ProjectRunWidget>(Key::value(identity),
                                              ProjectRunWidget::Config{&project, constraints, onError, kept, flags});
}
} // namespace

WidgetRef projectRunView(VykProject &project, const toolkit::BoxConstraints &constraints, RunErrorCallback onError,
                         ProjectRunOptions options)
{
    ConfigurationProvider::Callback callback =
        onError ? std::make_shared<const std::function<void(const VykProcessError &)>>(std::move(onError)) : nullptr;
    if (!projectRunFlags(project, options).studioSimulation)
        return makeRunWidget(project, constraints, callback, options);
    // The simulation follows the registry: each rebuild from the project's
    // collections makes the view (and its identity) again.
    options.context = nullptr;
    const bool studio = true;
    return cubitBuilder<int>(DataSourceRegistry::instance().rebuildSignal,
                             [&project, constraints, callback, options, studio](BuildContext &context, const int &) {
                                 ProjectRunOptions current = options;
                                 current.context = studio ? &context : nullptr;
                                 return makeRunWidget(project, constraints, callback, current);
                             });
}

// ---- pages inside a run

namespace {

class ScreenRunWidget : public toolkit::StatefulWidget {
public:
    explicit ScreenRunWidget(Screen *screen) : screen(screen) {}
    std::unique_ptr<toolkit::State> createState() const override;
    Screen *const screen;
};

class ScreenRunState : public toolkit::StateOf<ScreenRunWidget> {
public:
    void didChangeDependencies() override
    {
        const RuntimeMode mode = RuntimeProvider::of(context());
        if (mode != m_lastMode) {
            // Each entry into the running mode runs the on-load flow again.
            if (mode == RuntimeMode::run)
                m_pageLoadScheduled = false;
            m_lastMode = mode;
        }
        init();
    }
    void didUpdateWidget(const ScreenRunWidget &old) override
    {
        if (old.screen != widget().screen) {
            m_initialised = false;
            m_pageLoadScheduled = false;
            m_lastMode.reset();
        }
        if (m_lastMode == RuntimeMode::edit || !m_initialised)
            init();
    }
    void dispose() override { m_alive.reset(); }
    WidgetRef build(BuildContext &context) override;

private:
    void init();
    void schedulePageLoad();
    bool m_initialised = false;
    bool m_pageLoadScheduled = false;
    std::optional<RuntimeMode> m_lastMode;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::unique_ptr<toolkit::State> ScreenRunWidget::createState() const
{
    return std::make_unique<ScreenRunState>();
}

// The page's build context, for code that passes it on to host functions.
void putContextVariable(Processor &scope, BuildContext &context)
{
    auto holder = std::make_shared<BuildContext *>(&context);
    auto variable = std::make_shared<VykVariable>("context", vyk::Value::object(vyk::Value::Kind::host, holder),
                                                  DataType::dynamicType(), false, true);
    variable->initialized = true;
    scope.variables["context"] = variable;
    Processor::structureChanged();
}

void callIfDeclared(Processor &scope, const std::string &function, std::vector<vyk::Value> arguments = {})
{
    if (auto found = scope.functions.find(function); found != scope.functions.end())
        found->second->execute(&scope, nullptr, std::move(arguments));
}

void ScreenRunState::init()
{
    const RuntimeMode mode = m_lastMode.value_or(RuntimeMode::viewOnly);
    if (m_initialised && mode != RuntimeMode::edit)
        return;
    Screen &screen = *widget().screen;
    Processor &scope = *screen.processor();
    try {
        scope.initializeVariables();
        scope.destroyProcess();
        screen.refreshPageStateNamespace();
        screen.refreshPageParametersNamespace();
        scope.executeCode(screen.actionCode);
        putContextVariable(scope, context());
        if (!m_initialised && mode != RuntimeMode::edit)
            screen.resetImplicitValues();
        if (mode == RuntimeMode::run && !m_initialised)
            callIfDeclared(scope, "initState");
        m_initialised = true;
    } catch (const VykProcessError &error) {
        // Left uninitialised: the next attach or update tries again.
        ConfigurationProvider::report(context(), error);
    }
}

// The on-load flow runs once per entry into the running mode, after the
// first frame, while the page is still shown.
void ScreenRunState::schedulePageLoad()
{
    Screen *screen = widget().screen;
    if (m_pageLoadScheduled || screen->onPageLoad.empty())
        return;
    m_pageLoadScheduled = true;
    std::weak_ptr<bool> alive = m_alive;
    toolkit::Element *element = &static_cast<toolkit::Element &>(context());
    addPostFrameCallback([alive, element, screen] {
        if (alive.expired() || !element->mounted())
            return;
        runDetachedCall([flow = screen->performPageLoadActions(*element)]() mutable -> QCoro::Task<void> {
            try {
                co_await std::move(flow);
            } catch (...) {
                // Shown on the run console by the flow already.
            }
        });
    });
    if (auto *binding = toolkit::SchedulerBinding::instance(); binding && binding->scheduler())
        binding->scheduler()->scheduleFrame();
}

WidgetRef ScreenRunState::build(BuildContext &)
{
    Screen *screen = widget().screen;
    const RuntimeMode mode = m_lastMode.value_or(RuntimeMode::viewOnly);
    if (mode == RuntimeMode::run)
        schedulePageLoad();
    const std::string id = screen->id();
    return ProcessorProvider::make(
        {.processor = screen->sharedProcessor(),
         .child = StateManagementBuilder::make(
             {.buildWhen = [id, mode](const StateManagementState &s) { return s.matches(id, mode); },
              .builder = [screen, mode](BuildContext &context) -> WidgetRef {
                  OperationCubit::setParamProcessor(screen->sharedProcessor());
                  Processor &scope = *screen->processor();
                  if (mode == RuntimeMode::run) {
                      putContextVariable(scope, context);
                      try {
                          callIfDeclared(scope, "build", {scope.variables["context"]->storedValue});
                      } catch (const VykProcessError &error) {
                          ConfigurationProvider::report(context, error);
                      }
                  }
                  putContextVariable(scope, context);
                  if (const ComponentPtr root = screen->rootComponent())
                      return root->build(context);
                  if (mode == RuntimeMode::run)
                      return std::make_shared<ScreenNotGeneratedView>();
                  return toolkit::SizedBox::shrink();
              }})});
}

} // namespace

WidgetRef screenRunView(Screen &screen)
{
    return std::make_shared<ScreenRunWidget>(&screen);
}

WidgetRef ScreenNotGeneratedView::build(BuildContext &) const
{
    return toolkit::Center::make({.child = toolkit::Text::make({.data = QStringLiteral("This page has not been generated yet.")})});
}

WidgetRef RunProgressIndicator::build(BuildContext &) const
{
    return toolkit::Center::make({.child = toolkit::SizedBox::make({.width = 36, .height = 36})});
}

// ---- run link

std::string runRoutePathOf(const AppScope &scope)
{
    std::string path = "/run/" + scope.project()->id;
    if (const auto appId = scope.runAppId(); appId && *appId != "default")
        path += "/" + *appId;
    return path;
}

std::function<QCoro::Task<std::string>()> &customTokenHook()
{
    static std::function<QCoro::Task<std::string>()> hook;
    return hook;
}

std::string &webStudioBaseUrl()
{
    static std::string url = "https://studio.brevane.app";
    return url;
}

QCoro::Task<std::string> VykProject::getRunUrl(const ProjectApp *app) const
{
    if (!customTokenHook())
        throw AppException("Failed to get custom token: the worker service is not available");
    const std::string token = co_await customTokenHook()();
    const std::string path = runRoutePathOf(scopeOf(app));
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(token));
    co_return webStudioBaseUrl() + path + "#token=" + encoded.toStdString();
}

// ---- sign-in of the previewed app

namespace {
bool refersToSignedInUser(const Json &value)
{
    if (value.is_string())
        return value.get_ref<const std::string &>().find("Auth.") != std::string::npos;
    if (value.is_object()) {
        if (const auto type = value.find("type"); type != value.end() && *type == "authentication")
            return true;
        for (const auto &[key, member] : value.items()) {
            if (refersToSignedInUser(member))
                return true;
        }
        return false;
    }
    if (value.is_array()) {
        for (const auto &element : value) {
            if (refersToSignedInUser(element))
                return true;
        }
    }
    return false;
}
} // namespace

std::vector<std::string> authDependentCollections(const VykProject &project)
{
    std::vector<std::string> names;
    for (const auto &page : project.screens) {
        const ComponentPtr &root = page->rootComponent();
        if (!root)
            continue;
        root->forEach([&](const ComponentPtr &component) {
            for (const ParameterPtr &parameter : component->parameters) {
                const auto *loader = dynamic_cast<const DataLoaderFutureParameter *>(parameter.get());
                if (!loader)
                    continue;
                // Only the first data-loader parameter counts.
                if (!loader->collection.empty() && refersToSignedInUser(loader->toJson()) &&
                    std::find(names.begin(), names.end(), loader->collection) == names.end())
                    names.push_back(loader->collection);
                break;
            }
            return false;
        });
    }
    return names;
}

// ---- reset to initial values

namespace {
void resetStates(StateVariableMap &states, Processor &scope, const std::string &label)
{
    for (const auto &[name, state] : states) {
        try {
            state->initialize(scope, true);
        } catch (const VykProcessError &error) {
            debugPrint("resetStateToInitial(" + label + "): " + name + " " + error.message());
        }
    }
}
} // namespace

void resetStateToInitial(Screen &screen)
{
    resetStates(screen.pageState, *screen.processor(), "page " + screen.name);
}

void VykProject::resetStateToInitial()
{
    resetStates(appState, *m_processor, "app");
    for (const auto &page : screens)
        brevane::resetStateToInitial(*page);
}

} // namespace brevane
