#pragma once

// Small trees for the layout tests: N("Column", {N("Spacer")}); a named slot
// is given as "slot:Name".

#include "models/vyk_ui_core/test_kinds.h"

namespace brevane::testing {

struct N {
    std::string name;
    std::vector<N> kids;
    std::function<void(Component &)> setup;
    N(std::string n, std::vector<N> k = {}, std::function<void(Component &)> s = {})
        : name(std::move(n)), kids(std::move(k)), setup(std::move(s))
    {
    }
};

inline ComponentPtr build(const N &node)
{
    registerTestKinds();
    std::string slot, name = node.name;
    if (auto colon = name.find(':'); colon != std::string::npos) {
        slot = name.substr(0, colon);
        name = name.substr(colon + 1);
    }
    auto c = createCatalogueComponent(name);
    if (!c)
        c = std::make_shared<Component>(name, std::vector<ParameterPtr>{});
    if (node.setup)
        node.setup(*c);
    for (const auto &kid : node.kids) {
        auto child = build(kid);
        std::string kidSlot;
        if (auto colon = kid.name.find(':'); colon != std::string::npos)
            kidSlot = kid.name.substr(0, colon);
        if (auto h = std::dynamic_pointer_cast<Holder>(c))
            h->updateChild(child);
        else if (auto m = std::dynamic_pointer_cast<MultiHolder>(c))
            m->addChild(child);
        else if (auto n = std::dynamic_pointer_cast<CustomNamedHolder>(c))
            n->addOrUpdateChildWithKey(kidSlot, child);
    }
    return c;
}

inline std::function<void(Component &)> code(size_t index, std::string text)
{
    return [index, text](Component &c) { c.parameters.at(index)->compiler.code = text; };
}

} // namespace brevane::testing
