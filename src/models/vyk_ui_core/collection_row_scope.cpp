#include "models/vyk_ui_core/collection_row_scope.h"

#include "models/vyk_ui_core/component/component_model.h"

#include <optional>
#include <vector>

namespace brevane {
namespace {

// One item template between the component and the top of its tree.
struct SlotEntry {
    std::optional<std::string> data; // declared data: a collection, "" for other data, none
    bool declaresIndex = false;
    bool ownsData = false;
};

// The collection of the index entry at `k`: the first data found outward; an
// outer index entry ends the scan unless `k` owns its data.
std::optional<std::string> collectionOfEntry(const std::vector<SlotEntry> &entries, size_t k)
{
    for (size_t i = k; i < entries.size(); ++i) {
        if (i != k && entries[i].declaresIndex && !entries[k].ownsData)
            return std::nullopt;
        if (entries[i].data)
            return entries[i].data->empty() ? std::nullopt : entries[i].data;
    }
    return std::nullopt;
}

} // namespace

CollectionRowExportScope CollectionRowScope::exportScopeOf(Component &component, const std::string &collection)
{
    std::vector<SlotEntry> entries; // nearest first
    ComponentPtr child = component.shared_from_this();
    for (ComponentPtr parent = Component::getParent(*child); parent; parent = Component::getParent(*parent)) {
        if (auto *builder = dynamic_cast<BuilderComponent *>(parent.get())) {
            if (auto slot = builder->slotOf(child)) {
                const SlotFunction *function = builder->function(*slot);
                entries.push_back({builder->declaredDataCollection(*slot),
                                   function && function->hasArgument("index"), function && function->hasArgument("data")});
            }
        }
        child = parent;
    }
    size_t a = entries.size();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].declaresIndex) {
            a = i;
            break;
        }
    if (a == entries.size())
        return CollectionRowExportScope::form;
    bool hidden = false;
    for (size_t i = 0; i < a; ++i)
        hidden = hidden || entries[i].data.has_value();
    const auto matches = [&](size_t k) {
        const auto found = collectionOfEntry(entries, k);
        return found && *found == collection;
    };
    if (!hidden && matches(a))
        return CollectionRowExportScope::row;
    for (size_t i = a + 1; i < entries.size(); ++i)
        if (entries[i].declaresIndex && matches(i))
            return CollectionRowExportScope::shadowed;
    if (hidden && matches(a))
        return CollectionRowExportScope::shadowed;
    return CollectionRowExportScope::form;
}

std::string CollectionRowScope::exportFieldExpression(const std::string &field)
{
    return "data.bodyModel[index]." + field;
}

} // namespace brevane
