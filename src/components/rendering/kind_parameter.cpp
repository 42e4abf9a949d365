#include "components/rendering/kind_parameter.h"

#include "models/vyk_ui_core/component/component_model.h"

namespace brevane {

Parameter *KindParameter::in(const Component &component) const
{
    const std::type_info *kind = &typeid(component);
    const auto &list = component.parameters;
    for (const Place &place : m_places)
        if (place.kind == kind && place.count == list.size())
            return place.index == kAbsent ? nullptr : list[place.index].get();
    return find(component);
}

Parameter *KindParameter::find(const Component &component) const
{
    const auto &list = component.parameters;
    size_t index = kAbsent;
    bool complete = true;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) {
            complete = false;
        } else if (index == kAbsent && list[i]->info.name == m_argument) {
            index = i;
        }
    }
    // A list with a gap says nothing about the kind's places.
    if (complete)
        m_places.push_back({&typeid(component), list.size(), index});
    return index == kAbsent ? nullptr : list[index].get();
}

} // namespace brevane
