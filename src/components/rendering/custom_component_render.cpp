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

// The collection form variable of a bound custom component is added by the
// data layer.
std::function<void(Processor &, const std::string &)> &feedCollectionFormVariableHook()
{
    static std::function<void(Processor &, const std::string &)> hook;
    return hook;
}

namespace {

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
        // 3-4. The instance's own scope, tied to the scope of the place of
        // use so that names its code does not declare resolve there.
        std::shared_ptr<Processor> scope = custom.sharedProcessor();
        processorWithComp()[custom.id()] = scope;
        std::shared_ptr<Processor> host = ProcessorProvider::maybeOf(context);
        custom.bindToHostProcessor(host);
        // 5. Prepare the scope; interpreter errors go to the run view.
        try {
            scope->initializeVariables();
            custom.injectComponentStateNamespace();
            scope->destroyProcess();
            scope->executeCode(custom.actionCode);
            if (custom.dataBinding && !custom.dataBinding->collection.empty() && feedCollectionFormVariableHook())
                feedCollectionFormVariableHook()(*scope, custom.dataBinding->collection);
            if (host)
                custom.applyVariables(host.get());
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
            c->injectComponentStateNamespace();
            if (host)
                c->applyVariables(host.get());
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
                  // ---- the instance for the flows of its tree
                  .child = ComponentInstanceProvider::make(
                      {.instance = instance,
                       .child = StateManagementBuilder::make(
                           {.buildWhen = matches, .listener = listener, .builder = builder})})})});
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
