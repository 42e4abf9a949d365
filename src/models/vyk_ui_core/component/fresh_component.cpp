// Preparing freshly placed components and filling required defaults.

#include "components/built_in/component_list.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/parameter.h"

#include <cmath>
#include <cstdio>

namespace brevane {
namespace {

// A factory's component, else an Offstage standing in for it, prepared.
ComponentPtr preparedDefault(const ComponentPtr &made)
{
    ComponentPtr component = made ? made : std::make_shared<COffstage>();
    component->onFreshAdded(true);
    return component;
}

void fitRequiredSlots(Component &component)
{
    if (auto *holder = dynamic_cast<Holder *>(&component)) {
        if (const auto *factory = component.requiredDefaultFor("child")) {
            auto made = (*factory)();
            holder->updateChild(preparedDefault(made.components.empty() ? nullptr : made.components.front()));
        }
        return;
    }
    if (auto *multi = dynamic_cast<MultiHolder *>(&component)) {
        if (const auto *factory = component.requiredDefaultFor("child")) {
            auto made = (*factory)();
            multi->addChild(preparedDefault(made.components.empty() ? nullptr : made.components.front()));
        }
        return;
    }
    auto *named = dynamic_cast<CustomNamedHolder *>(&component);
    if (!named)
        return;
    for (const auto &[slot, factory] : component.requiredDefault) {
        if (!factory)
            continue;
        auto made = factory();
        if (made.isList) {
            const ComponentList *current = named->listSlot(slot);
            if (current && !current->empty())
                continue;
            ComponentList list;
            for (const auto &c : made.components)
                if (c)
                    list.push_back(c);
            named->updateChildrenWitKey(slot, list);
            continue;
        }
        named->updateChildWitKey(slot, preparedDefault(made.components.empty() ? nullptr : made.components.front()));
    }
}

std::string twoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

void Component::onFreshAdded(bool fitRequiredDefault)
{
    // 1. Required slots.
    if (fitRequiredDefault && !requiredDefault.empty())
        fitRequiredSlots(*this);
    // 2. Every parameter, nested ones too; the walk never stops early.
    for (auto &p : parameters) {
        if (!p)
            continue;
        p->forEach([](Parameter &param) {
            if (auto *simple = dynamic_cast<SimpleParameter *>(&param)) {
                if (simple->initialValue && !simple->initialValue->empty()) {
                    simple->compiler.code = *simple->initialValue;
                    simple->enable = true;
                }
            } else if (auto *cp = dynamic_cast<ComponentParameter *>(&param); cp && cp->required) {
                ComponentPtr made = cp->defaultBuilder ? cp->defaultBuilder() : nullptr;
                if (!made)
                    made = std::make_shared<CContainer>();
                made->onFreshAdded(true);
                cp->addComponent(made);
            }
            return false;
        });
    }
}

void Component::ensureRequiredDefaultsTree(const ComponentPtr &root)
{
    if (!root)
        return;
    root->ensureRequiredDefaults();
    if (auto *holder = dynamic_cast<Holder *>(root.get())) {
        if (holder->child)
            ensureRequiredDefaultsTree(holder->child);
    } else if (auto *multi = dynamic_cast<MultiHolder *>(root.get())) {
        const ComponentList children = multi->children;
        for (const auto &c : children)
            ensureRequiredDefaultsTree(c);
    } else if (auto *named = dynamic_cast<CustomNamedHolder *>(root.get())) {
        ComponentList inSlots;
        for (const auto &[slot, c] : named->childMap)
            if (c)
                inSlots.push_back(c);
        for (const auto &[slot, list] : named->childrenMap)
            inSlots.insert(inSlots.end(), list.begin(), list.end());
        for (const auto &c : inSlots)
            ensureRequiredDefaultsTree(c);
    }
    for (const auto &cp : root->componentParameters) {
        if (!cp)
            continue;
        const ComponentList components = cp->components;
        for (const auto &c : components)
            ensureRequiredDefaultsTree(c);
    }
}

std::string Component::historyLinkId()
{
    return aiLinkId.empty() ? id() : aiLinkId;
}

ParameterRuleModel *Component::validateParameters(const Parameter &changed)
{
    for (ParameterRuleModel &rule : paramRules) {
        if (rule.primary.get() != &changed && rule.secondary.get() != &changed)
            continue;
        if (rule.evaluate())
            return &rule;
    }
    return nullptr;
}

void linearChange(Parameter &parameter, double current, double change)
{
    const double size = current + change;
    if (!(size >= 0.01))
        return;
    if (auto *simple = dynamic_cast<SimpleParameter *>(&parameter))
        simple->enable = true;
    parameter.compiler.code = twoDecimals(size);
}

void symmetricChange(Parameter &parameter, double dx, double dy, double current)
{
    linearChange(parameter, current, dx != 0 ? dx : dy);
}

} // namespace brevane
