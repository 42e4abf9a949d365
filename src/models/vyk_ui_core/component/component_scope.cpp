// Which interpreter scope a component's parameters and code run in.

#include "common/logger.h"
#include "common/service_registry.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/vyk_process_error.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/viewable.h"

namespace brevane {
namespace {

std::shared_ptr<Processor> shared(Processor *processor)
{
    return processor ? processor->weak_from_this().lock() : nullptr;
}

std::shared_ptr<Processor> registered(const std::string &instanceName)
{
    ServiceRegistry &registry = sl();
    return registry.isRegistered<Processor>(instanceName) ? registry.get<Processor>(instanceName) : nullptr;
}

// A fresh scope for one slot of a builder, outside its own build: the slot
// function runs once so that its declarations exist, and the slot's locals
// are declared empty.
std::shared_ptr<Processor> slotScope(BuilderComponent &builder, const std::string &slot, Viewable *viewable)
{
    if (auto it = builder.slotProcessors.find(slot); it != builder.slotProcessors.end() && it->second)
        return it->second;
    Processor::BuildOptions options;
    options.parent = builder.parentProcessor(viewable);
    std::shared_ptr<Processor> scope = Processor::build(slot, options);
    if (const SlotFunction *function = builder.function(slot); function && !function->code.empty()) {
        try {
            scope->executeCode(function->code);
        } catch (const VykProcessError &error) {
            debugPrint("BuilderComponent Error: " + error.toString());
        }
    }
    for (const SlotArgument &local : builder.extraSlotLocals(slot))
        scope->declareVariable(local.name, vyk::Value(), DataType(local.type), false, true);
    return scope;
}

} // namespace

std::unordered_map<std::string, std::weak_ptr<Processor>> &processorWithComp()
{
    static std::unordered_map<std::string, std::weak_ptr<Processor>> map;
    return map;
}

std::shared_ptr<Processor> processorOfComponent(Component &component, Viewable *viewable)
{
    auto &map = processorWithComp();
    if (auto it = map.find(component.id()); it != map.end()) {
        if (auto scope = it->second.lock())
            return scope;
    }
    return component.parentProcessor(viewable);
}

std::shared_ptr<Processor> Component::parentProcessor(Viewable *viewable)
{
    switch (m_parent.kind) {
    case ParentRef::Kind::none:
        if (viewable)
            return shared(viewable->processor());
        // The open project works in the registry's unnamed scope.
        return registered({});
    case ParentRef::Kind::component: {
        ComponentPtr parent = m_parent.component.lock();
        if (!parent)
            break;
        if (auto *builder = dynamic_cast<BuilderComponent *>(parent.get())) {
            if (std::optional<std::string> slot = builder->slotOf(shared_from_this()))
                return slotScope(*builder, *slot, viewable);
        }
        return parent->parentProcessor(viewable);
    }
    case ParentRef::Kind::parameter: {
        auto parameter = m_parent.parameter.lock();
        ComponentPtr owner = parameter ? parameter->parent.lock() : nullptr;
        if (owner)
            return owner->parentProcessor(viewable);
        break;
    }
    case ParentRef::Kind::viewable:
        if (m_parent.viewable)
            return shared(m_parent.viewable->processor());
        break;
    }
    return registered("system");
}

} // namespace brevane
