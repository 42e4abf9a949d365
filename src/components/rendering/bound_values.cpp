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

// The kind's default is a literal code text of the app language.
vyk::Value defaultOf(const BindableValue &bindable, Processor *scope)
{
    if (!bindable.defaultValue || !scope)
        return {};
    const OperationType previous = Processor::operationType;
    Processor::operationType = OperationType::regular;
    vyk::Value result;
    try {
        ProcessorConfig config;
        config.onError = [](const VykProcessError &) {};
        result = scope->cleanAndExecute(*bindable.defaultValue, config);
    } catch (const VykProcessError &) {
    }
    Processor::operationType = previous;
    return result;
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

// The implicit binder's read: the stored value once stored; else the
// own-value parameter (stored on first read) or the default.
vyk::Value readSelf(Component &c, const BindableValue &bindable, SelfValueBinder &binder, Processor *scope)
{
    if (binder.storedValue && c.implicitValue)
        return *c.implicitValue;
    if (!bindable.ownValueParameterIndex)
        return defaultOf(bindable, scope);
    vyk::Value value = parameterValue(parameterAt(c, bindable.ownValueParameterIndex), scope);
    if (value.isNull())
        value = defaultOf(bindable, scope);
    c.implicitValue = std::make_shared<vyk::Value>(value);
    binder.storedValue = true;
    return value;
}

void writeSelf(Component &c, const BindableValue &bindable, SelfValueBinder &binder, vyk::Value value,
               Processor *scope)
{
    if (value.isNull() && bindable.nullToDefault && bindable.defaultValue)
        value = defaultOf(bindable, scope);
    c.implicitValue = std::make_shared<vyk::Value>(std::move(value));
    binder.storedValue = true;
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
    auto *self = dynamic_cast<SelfValueBinder *>(binder);
    if (liveMode(mode) && binder) {
        if (self)
            return readSelf(*this, *bindable, *self, scope);
        if (auto *mirror = dynamic_cast<ComponentValueBinder *>(binder)) {
            // Reads through the target's binder; its default when not found.
            if (ComponentPtr target = componentById(mirror->targetComponentId); target && target.get() != this)
                return target->boundValue(context);
            return defaultOf(*bindable, scope);
        }
        if (auto *field = dynamic_cast<CollectionFieldBinder *>(binder))
            return field->readValue(*this, scope);
        return defaultOf(*bindable, scope);
    }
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
    if (auto *self = dynamic_cast<SelfValueBinder *>(binder)) {
        writeSelf(*this, *bindable, *self, value, scope);
    } else if (auto *mirror = dynamic_cast<ComponentValueBinder *>(binder)) {
        if (ComponentPtr target = componentById(mirror->targetComponentId); target && target.get() != this)
            target->writeBoundValue(context, value);
    } else if (auto *field = dynamic_cast<CollectionFieldBinder *>(binder)) {
        field->writeValue(*this, value, scope);
    }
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
        toWrite = defaultOf(*bindable, ProcessorProvider::maybeOf(context).get());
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
    if (implicitBinder) {
        implicitBinder->storedValue = false;
        implicitValue.reset();
    }
}

bool Component::canBind() const
{
    return bindableValue().has_value() || name == "TextField" || name == "TextFormField";
}

} // namespace brevane
