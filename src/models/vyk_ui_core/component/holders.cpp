#include "common/app_exception.h"
#include "components/built_in/component_list.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <algorithm>

namespace brevane {
namespace {

ComponentPtr cloneFor(const ComponentPtr &component, const ComponentPtr &holder)
{
    return component ? component->clone(holder, false, true) : nullptr;
}

// The root of a custom component instance placed in a list holder hangs from
// that holder too, so the instance can be found from inside its tree.
void linkInstanceRoot(const ComponentPtr &component, const ComponentPtr &holder)
{
    if (auto custom = std::dynamic_pointer_cast<CustomComponent>(component)) {
        if (custom->rootComponent())
            custom->rootComponent()->setParent(holder);
    }
}

size_t clampIndex(int index, size_t length)
{
    if (index < 0)
        return 0;
    return std::min(size_t(index), length);
}

void checkUnchanged(size_t before, size_t after, const std::string &name)
{
    if (before != after)
        throw AppException("Concurrent modification during iteration of the children of " + name);
}

} // namespace

// ---- Holder

ComponentPtr Holder::fallbackOfSameKind() const
{
    return std::make_shared<Holder>(name, std::vector<ParameterPtr>{});
}

void Holder::updateChild(const ComponentPtr &component)
{
    child = component;
    ComponentPtr self = shared_from_this();
    if (component)
        component->setParent(self);
    for (const auto &c : ComponentList(clones)) {
        if (auto holder = std::dynamic_pointer_cast<Holder>(c))
            holder->updateChild(cloneFor(component, holder));
    }
}

bool Holder::forEachChildren(const ComponentVisitor &c, VisitedSet &v, bool withClones)
{
    return visitChild(child, c, v, withClones);
}

void Holder::fillRequiredChildren()
{
    const auto *factory = requiredDefaultFor("child");
    if (!factory || child)
        return;
    auto made = (*factory)();
    ComponentPtr component = made.components.empty() ? nullptr : made.components.front();
    updateChild(component ? component : std::make_shared<COffstage>());
}

void Holder::copyChildrenInto(Component &copy, bool deepClone, bool connect)
{
    auto &holder = static_cast<Holder &>(copy);
    if (child)
        holder.updateChild(child->clone(copy.shared_from_this(), deepClone, connect));
}

// ---- MultiHolder

MultiHolder::MultiHolder(std::string name, std::vector<ParameterPtr> parameters, ComponentOptions options)
    : Component(std::move(name), std::move(parameters), std::move(options))
{
}

ComponentPtr MultiHolder::fallbackOfSameKind() const
{
    return std::make_shared<MultiHolder>(name, std::vector<ParameterPtr>{});
}

void MultiHolder::addChild(const ComponentPtr &component, std::optional<int> index)
{
    if (!component)
        return;
    if (index)
        children.insert(children.begin() + std::ptrdiff_t(clampIndex(*index, children.size())), component);
    else
        children.push_back(component);
    ComponentPtr self = shared_from_this();
    component->setParent(self);
    linkInstanceRoot(component, self);
    for (const auto &c : ComponentList(clones)) {
        if (auto holder = std::dynamic_pointer_cast<MultiHolder>(c))
            holder->addChild(cloneFor(component, holder), index);
    }
}

void MultiHolder::addChildren(const ComponentList &list, int index)
{
    size_t at = clampIndex(index, children.size());
    ComponentPtr self = shared_from_this();
    children.insert(children.begin() + std::ptrdiff_t(at), list.begin(), list.end());
    for (const auto &c : list) {
        if (c)
            c->setParent(self);
    }
}

int MultiHolder::removeChild(const ComponentPtr &component)
{
    auto it = std::find(children.begin(), children.end(), component);
    if (it == children.end())
        return -1;
    const int position = int(it - children.begin());
    component->clearParent();
    children.erase(it);
    ComponentPtr root = component->getOriginal();
    for (const auto &c : getAllClones()) {
        auto holder = std::dynamic_pointer_cast<MultiHolder>(c);
        if (!holder)
            continue;
        auto &list = holder->children;
        auto removeAt = list.end();
        if (size_t(position) < list.size() && list[size_t(position)]->getOriginal() == root)
            removeAt = list.begin() + position;
        else
            removeAt = std::find_if(list.begin(), list.end(),
                                    [&](const ComponentPtr &x) { return x->getOriginal() == root; });
        if (removeAt != list.end()) {
            (*removeAt)->clearParent();
            list.erase(removeAt);
        }
    }
    return position;
}

void MultiHolder::replaceChild(const ComponentPtr &old, const ComponentPtr &replacement)
{
    auto it = std::find(children.begin(), children.end(), old);
    if (it == children.end() || !replacement)
        return;
    const size_t position = size_t(it - children.begin());
    ComponentPtr self = shared_from_this();
    replacement->setParent(self);
    *it = replacement;
    linkInstanceRoot(replacement, self);
    for (const auto &c : getAllClones()) {
        auto holder = std::dynamic_pointer_cast<MultiHolder>(c);
        if (!holder)
            continue;
        auto &list = holder->children;
        if (position < list.size())
            list.erase(list.begin() + std::ptrdiff_t(position));
        list.insert(list.begin() + std::ptrdiff_t(std::min(position, list.size())), cloneFor(replacement, holder));
    }
}

bool MultiHolder::forEachChildren(const ComponentVisitor &c, VisitedSet &v, bool withClones)
{
    const size_t count = children.size();
    for (size_t i = 0; i < children.size(); ++i) {
        ComponentPtr child = children[i];
        if (visitChild(child, c, v, withClones))
            return true;
        checkUnchanged(count, children.size(), name);
    }
    return false;
}

void MultiHolder::fillRequiredChildren()
{
    const auto *factory = requiredDefaultFor("child");
    if (!factory || !children.empty())
        return;
    auto made = (*factory)();
    ComponentPtr component = made.components.empty() ? nullptr : made.components.front();
    if (!component)
        component = std::make_shared<COffstage>();
    component->setParent(shared_from_this());
    children.push_back(component);
}

void MultiHolder::copyChildrenInto(Component &copy, bool deepClone, bool connect)
{
    auto &holder = static_cast<MultiHolder &>(copy);
    ComponentPtr self = copy.shared_from_this();
    holder.children.clear();
    for (const auto &c : children) {
        auto made = c->clone(self, deepClone, connect);
        holder.children.push_back(made);
        linkInstanceRoot(made, self);
    }
}

// ---- CustomNamedHolder

CustomNamedHolder::CustomNamedHolder(std::string name, std::vector<ParameterPtr> parameters,
                                     std::vector<std::string> singleSlots, std::vector<std::string> listSlots,
                                     ComponentOptions options, std::string exportNamePostfix)
    : Component(std::move(name), std::move(parameters), std::move(options)), singleSlotNames(std::move(singleSlots)),
      listSlotNames(std::move(listSlots)), exportNamePostfix(std::move(exportNamePostfix))
{
    for (const auto &slot : singleSlotNames)
        childMap.emplace_back(slot, nullptr);
    for (const auto &slot : listSlotNames)
        childrenMap.emplace_back(slot, ComponentList{});
}

ComponentPtr CustomNamedHolder::fallbackOfSameKind() const
{
    return std::make_shared<CustomNamedHolder>(name, std::vector<ParameterPtr>{}, singleSlotNames, listSlotNames);
}

ComponentPtr *CustomNamedHolder::singleSlot(const std::string &slot)
{
    for (auto &[key, value] : childMap) {
        if (key == slot)
            return &value;
    }
    return nullptr;
}

ComponentList *CustomNamedHolder::listSlot(const std::string &slot)
{
    for (auto &[key, value] : childrenMap) {
        if (key == slot)
            return &value;
    }
    return nullptr;
}

std::optional<CustomNamedHolder::SlotKey> CustomNamedHolder::getKey(const ComponentPtr &component)
{
    if (!component)
        return std::nullopt;
    const std::string wanted = component->id();
    for (auto &[slot, value] : childMap) {
        if (value && value->id() == wanted)
            return SlotKey{slot, true};
    }
    for (auto &[slot, list] : childrenMap) {
        for (auto &c : list) {
            if (c && c->id() == wanted)
                return SlotKey{slot, false};
        }
    }
    return std::nullopt;
}

void CustomNamedHolder::updateChild(const ComponentPtr &component)
{
    if (!component)
        return;
    component->clearParent();
    std::string slotName;
    bool single = false;
    size_t position = 0;
    bool found = false;
    for (auto &[slot, value] : childMap) {
        if (value == component) {
            value = nullptr;
            slotName = slot;
            single = true;
            found = true;
            break;
        }
    }
    if (!found) {
        for (auto &[slot, list] : childrenMap) {
            auto it = std::find(list.begin(), list.end(), component);
            if (it != list.end()) {
                position = size_t(it - list.begin());
                list.erase(it);
                slotName = slot;
                found = true;
                break;
            }
        }
    }
    if (!found)
        return;
    for (const auto &c : ComponentList(clones)) {
        auto holder = std::dynamic_pointer_cast<CustomNamedHolder>(c);
        if (!holder)
            continue;
        if (single) {
            if (auto *slot = holder->singleSlot(slotName); slot && *slot)
                holder->updateChild(*slot);
        } else if (auto *list = holder->listSlot(slotName); list && position < list->size()) {
            holder->updateChild((*list)[position]);
        }
    }
}

std::optional<std::string> CustomNamedHolder::replaceChild(const ComponentPtr &old, const ComponentPtr &replacement)
{
    auto key = getKey(old);
    if (!key)
        return std::nullopt;
    ComponentPtr self = shared_from_this();
    if (key->single) {
        *singleSlot(key->name) = replacement;
        if (replacement)
            replacement->setParent(self);
        for (const auto &c : ComponentList(clones)) {
            if (auto holder = std::dynamic_pointer_cast<CustomNamedHolder>(c))
                holder->addOrUpdateChildWithKey(key->name, cloneFor(replacement, holder));
        }
        return key->name;
    }
    // List slot: replace at the same position, here and in every clone.
    std::function<void(CustomNamedHolder &, const ComponentPtr &, std::optional<size_t>)> apply;
    apply = [&](CustomNamedHolder &holder, const ComponentPtr &made, std::optional<size_t> at) {
        auto *list = holder.listSlot(key->name);
        if (!list)
            return;
        size_t position = at.value_or(list->size());
        if (!at) {
            auto it = std::find(list->begin(), list->end(), old);
            position = size_t(it - list->begin());
            if (it != list->end())
                list->erase(it);
        } else if (position < list->size()) {
            list->erase(list->begin() + std::ptrdiff_t(position));
        }
        if (made) {
            made->setParent(holder.shared_from_this());
            size_t insertAt = list->empty() ? 0 : std::min(position, list->size());
            list->insert(list->begin() + std::ptrdiff_t(insertAt), made);
        }
        for (const auto &c : ComponentList(holder.clones)) {
            if (auto clone = std::dynamic_pointer_cast<CustomNamedHolder>(c))
                apply(*clone, made ? cloneFor(made, clone) : nullptr, position);
        }
    };
    apply(*this, replacement, std::nullopt);
    return key->name;
}

void CustomNamedHolder::addOrUpdateChildWithKey(const std::string &slot, const ComponentPtr &component,
                                                std::optional<int> index)
{
    ComponentPtr self = shared_from_this();
    if (auto *single = singleSlot(slot)) {
        if (*single)
            (*single)->clearParent();
        *single = component;
        if (component)
            component->setParent(self);
    } else if (auto *list = listSlot(slot); list && component) {
        if (!index)
            list->push_back(component);
        else
            list->insert(list->begin() + std::ptrdiff_t(list->empty() ? 0 : clampIndex(*index, list->size())),
                         component);
        component->setParent(self);
    }
    for (const auto &c : ComponentList(clones)) {
        if (auto holder = std::dynamic_pointer_cast<CustomNamedHolder>(c))
            holder->addOrUpdateChildWithKey(slot, cloneFor(component, holder), index);
    }
}

void CustomNamedHolder::updateChildWitKey(const std::string &slot, const ComponentPtr &component)
{
    if (component)
        component->setParent(shared_from_this());
    if (auto *single = singleSlot(slot))
        *single = component;
    else if (auto *list = listSlot(slot); list && component)
        list->push_back(component);
}

void CustomNamedHolder::updateChildrenWitKey(const std::string &slot, const ComponentList &list)
{
    auto *target = listSlot(slot);
    if (!target)
        return;
    ComponentPtr self = shared_from_this();
    for (const auto &c : list) {
        if (c) {
            c->setParent(self);
            target->push_back(c);
        }
    }
}

bool CustomNamedHolder::forEachChildren(const ComponentVisitor &c, VisitedSet &v, bool withClones)
{
    for (size_t i = 0; i < childMap.size(); ++i) {
        ComponentPtr child = childMap[i].second;
        if (visitChild(child, c, v, withClones))
            return true;
    }
    for (size_t i = 0; i < childrenMap.size(); ++i) {
        auto &list = childrenMap[i].second;
        const size_t count = list.size();
        for (size_t j = 0; j < list.size(); ++j) {
            ComponentPtr child = list[j];
            if (visitChild(child, c, v, withClones))
                return true;
            checkUnchanged(count, list.size(), name);
        }
    }
    return false;
}

void CustomNamedHolder::fillRequiredChildren()
{
    ComponentPtr self = shared_from_this();
    for (auto &[slot, value] : childMap) {
        if (value)
            continue;
        const auto *factory = requiredDefaultFor(slot);
        if (!factory)
            continue;
        auto made = (*factory)();
        value = made.components.empty() ? nullptr : made.components.front();
        if (value)
            value->setParent(self);
    }
    for (auto &[slot, list] : childrenMap) {
        if (!list.empty())
            continue;
        const auto *factory = requiredDefaultFor(slot);
        if (!factory)
            continue;
        auto made = (*factory)();
        ComponentList filled;
        for (auto &c : made.components) {
            if (c)
                filled.push_back(c);
        }
        if (filled.empty())
            continue;
        for (auto &c : filled)
            c->setParent(self);
        list = std::move(filled);
    }
}

void CustomNamedHolder::copyChildrenInto(Component &copy, bool deepClone, bool connect)
{
    auto &holder = static_cast<CustomNamedHolder &>(copy);
    ComponentPtr self = copy.shared_from_this();
    holder.singleSlotNames = singleSlotNames;
    holder.listSlotNames = listSlotNames;
    holder.exportNamePostfix = exportNamePostfix;
    holder.childMap.clear();
    for (const auto &[slot, value] : childMap)
        holder.childMap.emplace_back(slot, value ? value->clone(self, deepClone, connect) : nullptr);
    holder.childrenMap.clear();
    for (const auto &[slot, list] : childrenMap) {
        ComponentList made;
        for (const auto &c : list)
            made.push_back(c->clone(self, deepClone, connect));
        holder.childrenMap.emplace_back(slot, std::move(made));
    }
}

// ---- BuilderComponent

bool SlotFunction::hasArgument(const std::string &argument) const
{
    return std::any_of(arguments.begin(), arguments.end(), [&](const SlotArgument &a) { return a.name == argument; });
}

BuilderComponent::BuilderComponent(std::string name, std::vector<ParameterPtr> parameters,
                                   std::vector<std::string> singleSlots, std::vector<std::string> listSlots,
                                   std::vector<std::pair<std::string, SlotFunction>> functions, ComponentOptions options,
                                   std::vector<std::string> generics)
    : CustomNamedHolder(std::move(name), std::move(parameters), std::move(singleSlots), std::move(listSlots),
                        std::move(options)),
      functions(std::move(functions)), generics(std::move(generics))
{
}

ComponentPtr BuilderComponent::fallbackOfSameKind() const
{
    return std::make_shared<BuilderComponent>(name, std::vector<ParameterPtr>{}, singleSlotNames, listSlotNames,
                                              functions, ComponentOptions{}, generics);
}

SlotFunction *BuilderComponent::function(const std::string &slot)
{
    for (auto &[key, f] : functions) {
        if (key == slot)
            return &f;
    }
    return nullptr;
}

const SlotFunction *BuilderComponent::function(const std::string &slot) const
{
    return const_cast<BuilderComponent *>(this)->function(slot);
}

void BuilderComponent::init()
{
    slotProcessors.clear();
    builtComponents.clear();
    for (auto &[slot, value] : childMap) {
        builtComponents[slot];
        if (value)
            value->clones.clear();
    }
}

ComponentPtr BuilderComponent::buildItem(const std::string &slot, int index)
{
    ComponentPtr templ;
    if (auto *single = singleSlot(slot); single && *single)
        templ = *single;
    else if (auto *list = listSlot(slot); list && !list->empty())
        templ = list->front();
    else
        templ = std::make_shared<CContainer>();
    auto item = templ->clone(shared_from_this(), false, true);
    builtComponents[slot][index] = item;
    return item;
}

std::optional<std::string> BuilderComponent::templateSlotOf(const Component *component)
{
    for (auto &[slot, value] : childMap) {
        if (value.get() == component && component)
            return slot;
    }
    for (auto &[slot, list] : childrenMap) {
        for (auto &c : list) {
            if (c.get() == component && component)
                return slot;
        }
    }
    return std::nullopt;
}

std::optional<std::string> BuilderComponent::slotOf(const ComponentPtr &component)
{
    if (!component)
        return std::nullopt;
    if (auto slot = templateSlotOf(component.get()))
        return slot;
    auto source = component->cloneOf.lock();
    if (component->parentComponent().get() == this && source)
        return templateSlotOf(source.get());
    return std::nullopt;
}

bool BuilderComponent::slotDeclaresIndex(const std::string &slot) const
{
    const auto *f = function(slot);
    return f && f->hasArgument("index");
}

bool BuilderComponent::slotDeclaresItem(const std::string &slot) const
{
    const auto *f = function(slot);
    return f && f->hasArgument("item");
}

std::optional<std::string> BuilderComponent::declaredDataCollection(const std::string &slot) const
{
    const auto *f = function(slot);
    if (f && f->hasArgument("data"))
        return std::string();
    return std::nullopt;
}

bool BuilderComponent::forEachChildren(const ComponentVisitor &c, VisitedSet &v, bool withClones)
{
    if (CustomNamedHolder::forEachChildren(c, v, withClones))
        return true;
    if (!withClones)
        return false;
    for (auto &[slot, items] : builtComponents) {
        for (auto &[index, item] : items) {
            if (visitChild(item, c, v, true))
                return true;
        }
    }
    return false;
}

void BuilderComponent::copyChildrenInto(Component &copy, bool deepClone, bool connect)
{
    CustomNamedHolder::copyChildrenInto(copy, deepClone, connect);
    auto &builder = static_cast<BuilderComponent &>(copy);
    builder.functions = functions;
    builder.generics = generics;
    builder.slotProcessors = slotProcessors;
    builder.builtComponents = builtComponents;
}

} // namespace brevane
