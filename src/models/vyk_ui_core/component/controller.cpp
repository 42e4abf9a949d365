#include "models/vyk_ui_core/component/controller.h"

#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/processor_provider.h"

namespace brevane {

void Controller::assign(std::function<std::any(toolkit::Element &, toolkit::State &)> factory)
{
    for (auto &[name, value] : controlValues) {
        if (name == "controller") {
            value.builder = std::move(factory);
            return;
        }
    }
    controlValues.emplace_back("controller", ControlValue{std::move(factory)});
}

void Controller::controls(std::vector<std::shared_ptr<ComponentControl>> list)
{
    for (auto &control : list)
        componentControls.push_back(std::move(control));
}

void Controller::applyValues(Component &component, toolkit::Element &context, toolkit::State &state)
{
    for (const auto &[name, value] : controlValues) {
        if (!liveValues.count(name) && value.builder)
            liveValues[name] = value.builder(context, state);
    }
    // A plain look-up: seeding must not make the state depend on the provider.
    const auto *provider = context.getInheritedWidgetOfExactType<ProcessorProvider>();
    Processor *scope = provider ? provider->processor.get() : nullptr;
    // A copy: a binder may not change the list it is called from.
    const auto binders = component.dataBinders;
    for (const auto &binder : binders)
        if (binder)
            binder->applyInit(liveValues, scope);
}

void Controller::applyChanges(Component &component, Processor *scope)
{
    const auto binders = component.dataBinders;
    for (const auto &binder : binders)
        if (binder)
            binder->applyChange(liveValues, scope);
}

std::optional<std::string> Controller::binderValidation(const Component &component, const std::string &text)
{
    for (const auto &binder : component.dataBinders)
        if (binder)
            if (auto message = binder->validate(text))
                return message;
    return std::nullopt;
}

} // namespace brevane
