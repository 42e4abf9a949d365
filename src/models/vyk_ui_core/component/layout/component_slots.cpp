#include "models/vyk_ui_core/component/layout/component_slots.h"

#include "models/vyk_ui_core/component/custom_component.h"

#include <algorithm>

namespace brevane {

std::vector<SlotRef> childSlotsOf(const ComponentPtr &component)
{
    std::vector<SlotRef> slots;
    if (!component)
        return slots;
    if (auto holder = std::dynamic_pointer_cast<Holder>(component)) {
        if (holder->child) {
            slots.push_back({holder->child, "child", [holder](const ComponentPtr &c) { holder->updateChild(c); },
                             [holder] { holder->updateChild(nullptr); }});
        }
    } else if (auto multi = std::dynamic_pointer_cast<MultiHolder>(component)) {
        for (const auto &child : ComponentList(multi->children)) {
            slots.push_back({child, "children", [multi, child](const ComponentPtr &c) { multi->replaceChild(child, c); },
                             [multi, child] { multi->removeChild(child); }});
        }
    } else if (auto named = std::dynamic_pointer_cast<CustomNamedHolder>(component)) {
        for (const auto &[key, child] : decltype(named->childMap)(named->childMap)) {
            if (!child)
                continue;
            slots.push_back({child, key, [named, key = key](const ComponentPtr &c) { named->updateChildWitKey(key, c); },
                             [named, key = key] { named->updateChildWitKey(key, nullptr); }});
        }
        for (const auto &[key, list] : decltype(named->childrenMap)(named->childrenMap)) {
            for (const auto &child : list) {
                slots.push_back({child, key,
                                 [named, key = key, child](const ComponentPtr &c) {
                                     auto *current = named->listSlot(key);
                                     if (!current || !c)
                                         return;
                                     auto it = std::find(current->begin(), current->end(), child);
                                     if (it == current->end())
                                         return;
                                     *it = c;
                                     c->setParent(ComponentPtr(named));
                                 },
                                 [named, key = key, child] {
                                     auto *current = named->listSlot(key);
                                     if (!current)
                                         return;
                                     auto it = std::find(current->begin(), current->end(), child);
                                     if (it != current->end())
                                         current->erase(it);
                                 }});
            }
        }
    }
    for (const auto &parameter : std::vector(component->componentParameters)) {
        const std::string name =
            parameter->displayName && !parameter->displayName->empty() ? *parameter->displayName : "param";
        for (const auto &child : ComponentList(parameter->components)) {
            slots.push_back({child, name, [parameter, child](const ComponentPtr &c) { parameter->replace(child, c); },
                             [parameter, child] { parameter->removeComponent(child); }});
        }
    }
    return slots;
}

ComponentPtr singleChildOf(const ComponentPtr &component)
{
    auto slots = childSlotsOf(component);
    return slots.size() == 1 ? slots.front().component : nullptr;
}

namespace {
template<typename Action>
bool actInParent(const ComponentPtr &component, Action &&onParameter, const std::function<void(SlotRef &)> &onSlot)
{
    if (!component)
        return false;
    if (auto parameter = component->parentParameter()) {
        onParameter(parameter);
        return true;
    }
    auto parent = component->parentComponent();
    if (!parent)
        return false;
    for (auto &slot : childSlotsOf(parent)) {
        if (slot.component == component) {
            onSlot(slot);
            return true;
        }
    }
    return false;
}
} // namespace

bool replaceInParent(const ComponentPtr &component, const ComponentPtr &replacement)
{
    return actInParent(
        component, [&](const std::shared_ptr<ComponentParameter> &p) { p->replace(component, replacement); },
        [&](SlotRef &slot) { slot.replace(replacement); });
}

bool removeFromParent(const ComponentPtr &component)
{
    return actInParent(
        component, [&](const std::shared_ptr<ComponentParameter> &p) { p->removeComponent(component); },
        [&](SlotRef &slot) { slot.remove(); });
}

namespace {

void visitOwnTreeFrom(const ComponentPtr &component, const std::function<void(Component &)> &visitor, int depth)
{
    if (!component || depth > kMaxComponentDepth)
        return;
    visitor(*component);
    if (dynamic_cast<CustomComponent *>(component.get()))
        return;
    for (const SlotRef &slot : childSlotsOf(component))
        visitOwnTreeFrom(slot.component, visitor, depth + 1);
}

} // namespace

void visitOwnTree(const ComponentPtr &component, const std::function<void(Component &)> &visitor)
{
    visitOwnTreeFrom(component, visitor, 0);
}

} // namespace brevane
