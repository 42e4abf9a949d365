#include "components/rendering/component_boundary.h"
#include "components/rendering/component_providers.h"
#include "components/rendering/component_widget.h"
#include "components/rendering/runtime_provider.h"
#include "components/rendering/state_management_bloc.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"

#include <map>

namespace brevane {

using toolkit::WidgetRef;

namespace {

struct InstanceScope {
    std::weak_ptr<Component> owner;
    std::shared_ptr<Processor> scope;
};

} // namespace

// The instance's own interpreter scope, made on first use and kept as long
// as the instance lives.
std::shared_ptr<Processor> customInstanceScope(CustomComponent &instance)
{
    static std::map<const CustomComponent *, InstanceScope> scopes;
    for (auto it = scopes.begin(); it != scopes.end();)
        it = it->second.owner.expired() ? scopes.erase(it) : std::next(it);
    auto &entry = scopes[&instance];
    if (!entry.scope) {
        entry.owner = instance.weak_from_this();
        Processor::BuildOptions options;
        options.weak = true;
        entry.scope = Processor::build(instance.name, options);
    }
    return entry.scope;
}

// The state engine's namespace of component state variables and the
// collection form variable are added by their subsystems.
std::function<void(CustomComponent &, Processor &)> &injectComponentStateNamespaceHook()
{
    static std::function<void(CustomComponent &, Processor &)> hook;
    return hook;
}

std::function<void(Processor &, const std::string &)> &feedCollectionFormVariableHook()
{
    static std::function<void(Processor &, const std::string &)> hook;
    return hook;
}

namespace {

// Each argument text evaluated in the host; the declared variable's value
// when a text gives nothing (every text when there are none at all).
void applyVariables(CustomComponent &instance, Processor &host, Processor &target)
{
    const auto declared = instance.declaredArguments();
    bool anyText = false;
    for (const auto &text : instance.arguments)
        anyText = anyText || !text.empty();
    for (size_t i = 0; i < declared.size(); ++i) {
        auto variable = declared[i]->cloneVariable();
        vyk::Value value;
        if (anyText && i < instance.arguments.size()) {
            std::string text = instance.arguments[i];
            const auto b = text.find_first_not_of(" \t\r\n");
            text = b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
            if (!text.empty())
                value = host.cleanAndExecute(text);
        }
        if (value.isNull())
            variable->initialize(host);
        else
            variable->setStoredValue(value);
        target.variables[variable->name] = variable;
    }
    Processor::structureChanged();
}

void putContextVariable(Processor &scope, toolkit::BuildContext &context)
{
    auto holder = std::make_shared<toolkit::BuildContext *>(&context);
    scope.variables["context"] =
        std::make_shared<VykVariable>("context", vyk::Value::object(vyk::Value::Kind::host, holder), DataType());
    Processor::structureChanged();
}

void runDeclared(Processor &scope, const std::string &name, std::vector<vyk::Value> args)
{
    auto it = scope.functions.find(name);
    if (it != scope.functions.end() && it->second)
        it->second->execute(&scope, nullptr, std::move(args));
}

WidgetRef createCustom(CustomComponent &instance, toolkit::BuildContext &context)
{
    if (const ComponentPtr &root = instance.rootComponent())
        return root->build(context);
    return toolkit::Container::make({});
}

class CustomInstanceWidget : public toolkit::StatefulWidget {
public:
    explicit CustomInstanceWidget(std::shared_ptr<CustomComponent> instance) : instance(std::move(instance)) {}
    std::unique_ptr<toolkit::State> createState() const override;
    const std::shared_ptr<CustomComponent> instance;
};

class CustomInstanceState : public toolkit::StateOf<CustomInstanceWidget> {
public:
    void dispose() override { m_alive.reset(); }

    WidgetRef build(toolkit::BuildContext &context) override
    {
        auto instance = widget().instance;
        CustomComponent &custom = *instance;
        // 1-2. The mode; in edit mode every build records the boundary.
        const RuntimeMode mode = RuntimeProvider::of(context);
        if (mode == RuntimeMode::edit) {
            LiveContext live{&context, m_alive};
            std::weak_ptr<Component> weak = instance;
            addPostFrameCallback([live, weak] {
                if (auto c = weak.lock(); c && live.mounted())
                    c->updateRenderedBoundary(live);
            });
        }
        // 3-4. The own scope, tied to the scope of the place of use.
        std::shared_ptr<Processor> scope = customInstanceScope(custom);
        processorWithComp()[custom.id()] = scope;
        std::shared_ptr<Processor> host = ProcessorProvider::maybeOf(context);
        if (host && scope->parentProcessor != host) {
            scope->parentProcessor = host;
            Processor::structureChanged();
        }
        // 5. Prepare the scope; interpreter errors go to the run view.
        try {
            scope->initializeVariables();
            if (injectComponentStateNamespaceHook())
                injectComponentStateNamespaceHook()(custom, *scope);
            scope->destroyProcess();
            scope->executeCode(custom.actionCode);
            if (custom.dataBinding && !custom.dataBinding->collection.empty() && feedCollectionFormVariableHook())
                feedCollectionFormVariableHook()(*scope, custom.dataBinding->collection);
            if (host)
                applyVariables(custom, *host, *scope);
        } catch (const VykProcessError &error) {
            ConfigurationProvider::report(context, error);
        }
        // 6. The build context as a variable.
        putContextVariable(*scope, context);
        // 7. initState of a stateful component, on every build.
        if (mode != RuntimeMode::favorite && custom.isStateful())
            runDeclared(*scope, "initState", {});

        // 8. Providers and the rebuild listener.
        const std::string id = custom.id();
        const std::string prefix = id + PrefixProvider::prefixOf(context);
        std::weak_ptr<Component> weak = instance;
        toolkit::Element *hostContext = &context;
        std::weak_ptr<bool> alive = m_alive;
        auto matches = [id, mode](const StateManagementState &s) { return s.matches(id, mode); };
        auto listener = [weak, id, mode, host, scope, hostContext, alive](toolkit::BuildContext &,
                                                                          const StateManagementState &s) {
            auto c = std::dynamic_pointer_cast<CustomComponent>(weak.lock());
            if (!c || !s.updated || !s.matches(id, mode))
                return;
            scope->destroyProcess();
            scope->executeCode(c->actionCode);
            if (injectComponentStateNamespaceHook())
                injectComponentStateNamespaceHook()(*c, *scope);
            if (host)
                applyVariables(*c, *host, *scope);
            if (!alive.expired())
                putContextVariable(*scope, *hostContext);
            runDeclared(*scope, "initState", {});
        };
        auto builder = [weak, scope](toolkit::BuildContext &ctx) -> WidgetRef {
            auto c = std::dynamic_pointer_cast<CustomComponent>(weak.lock());
            if (!c)
                return toolkit::SizedBox::shrink();
            if (RuntimeProvider::of(ctx) != RuntimeMode::favorite) {
                try {
                    auto holder = std::make_shared<toolkit::BuildContext *>(&ctx);
                    runDeclared(*scope, "build", {vyk::Value::object(vyk::Value::Kind::host, holder)});
                } catch (const VykProcessError &error) {
                    ConfigurationProvider::report(ctx, error);
                }
            }
            return ComponentWidget::make(createCustom(*c, ctx), c);
        };
        return PrefixProvider::make(
            {.prefix = prefix,
             .child = ProcessorProvider::make(
                 {.processor = scope,
                  .child = StateManagementBuilder::make(
                      {.buildWhen = matches, .listener = listener, .builder = builder})})});
    }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::unique_ptr<toolkit::State> CustomInstanceWidget::createState() const
{
    return std::make_unique<CustomInstanceState>();
}

} // namespace

WidgetRef buildCustomInstance(CustomComponent &instance, toolkit::BuildContext &context)
{
    return std::make_shared<CustomInstanceWidget>(
        std::static_pointer_cast<CustomComponent>(instance.shared_from_this()));
}

} // namespace brevane
