#include "components/rendering/component_providers.h"
#include "components/rendering/render_values.h"
#include "components/rendering/runtime_provider.h"
#include "components/rendering/state_management_bloc.h"
#include "compiler/processor/processor.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"
#include "models/vyk_ui_core/viewable.h"

namespace brevane {

// Clickable kinds fire their event's actions in run mode; the action
// runtime installs it.
std::function<void(Component &, toolkit::BuildContext &, const std::string &, const std::vector<vyk::Value> &)> &
clickablePerformHook()
{
    static std::function<void(Component &, toolkit::BuildContext &, const std::string &,
                              const std::vector<vyk::Value> &)>
        hook;
    return hook;
}

namespace {

bool liveMode(RuntimeMode mode)
{
    return mode == RuntimeMode::run || mode == RuntimeMode::preview;
}

// The parameter's value in the scope (its plain value without one).
vyk::Value parameterValue(Parameter *parameter, Processor *scope)
{
    return toVykValue(renderValue(parameter, scope));
}

Parameter *parameterAt(const Component &c, std::optional<int> index)
{
    if (!index || *index < 0 || size_t(*index) >= c.parameters.size())
        return nullptr;
    return c.parameters[size_t(*index)].get();
}

} // namespace

vyk::Value Component::boundValue(toolkit::Element &context)
{
    auto bindable = bindableValue();
    if (!bindable)
        return {};
    const RuntimeMode mode = RuntimeProvider::of(context);
    DataBinder *binder = effectiveValueBinder();
    Processor *scope = ProcessorProvider::maybeOf(context).get();
    if (liveMode(mode) && binder)
        return binder->readValue(*this, scope);
    const bool self = dynamic_cast<SelfValueBinder *>(binder) != nullptr;
    if (self && bindable->ownValueParameterIndex)
        return parameterValue(parameterAt(*this, bindable->ownValueParameterIndex), scope);
    // The value parameter itself is read in the ambient scope.
    return parameterValue(parameterAt(*this, bindable->parameterIndex), nullptr);
}

bool Component::writeBoundValue(toolkit::Element &context, const vyk::Value &value)
{
    auto bindable = bindableValue();
    const RuntimeMode mode = RuntimeProvider::of(context);
    if (!bindable || !liveMode(mode))
        return false;
    DataBinder *binder = effectiveValueBinder();
    if (!binder)
        return false;
    Processor *scope = ProcessorProvider::maybeOf(context).get();
    auto &bloc = StateManagementBloc::of(context);
    binder->writeValue(*this, value, scope);
    const std::string ownId = id();
    bloc.add({ownId, mode});
    if (auto *mirror = dynamic_cast<ComponentValueBinder *>(binder); mirror && !mirror->targetComponentId.empty())
        bloc.add({mirror->targetComponentId, mode});
    // Every component of the tree mirroring this one rebuilds too.
    ComponentPtr root = shared_from_this();
    while (ComponentPtr parent = root->parentComponent())
        root = parent;
    root->forEach([&](const ComponentPtr &each) {
        for (const auto &b : each->dataBinders)
            if (auto *m = dynamic_cast<ComponentValueBinder *>(b.get()); m && m->targetComponentId == ownId)
                bloc.add({each->id(), mode});
        return false;
    });
    return true;
}

void Component::performWithBinding(toolkit::Element &context, const vyk::Value &value)
{
    auto bindable = bindableValue();
    vyk::Value toWrite = value;
    if (bindable && bindable->nullToDefault && value.isNull() && bindable->defaultValue)
        toWrite = bindableDefaultValue(*bindable, ProcessorProvider::maybeOf(context).get());
    writeBoundValue(context, toWrite);
    if (bindable && clickable() && clickablePerformHook())
        clickablePerformHook()(*this, context, bindable->changeEvent, {value});
    if (widgetState())
        notifyWidgetStateChanged(context);
}

void Component::notifyWidgetStateChanged(toolkit::Element &context)
{
    if (Viewable *viewable = ViewableProvider::maybeOf(context))
        StateManagementBloc::of(context).add({viewable->viewableId(), RuntimeProvider::of(context)});
}

std::optional<WidgetStateSpec> Component::widgetState()
{
    auto bindable = bindableValue();
    if (!bindable || !effectiveValueBinder())
        return std::nullopt;
    WidgetStateSpec spec;
    spec.name = bindable->parameterName;
    spec.dataType = DataType(bindable->dataType.empty() ? "dynamic" : bindable->dataType);
    spec.nullable = !bindable->defaultValue.has_value();
    spec.storage = WidgetStateStorage::valueBinder;
    return spec;
}

void Component::resetImplicitValue()
{
    if (implicitBinder)
        implicitBinder->reset(*this);
}

bool Component::canBind() const
{
    return bindableValue().has_value() || name == "TextField" || name == "TextFormField";
}

} // namespace brevane
