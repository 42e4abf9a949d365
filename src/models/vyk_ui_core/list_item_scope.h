#pragma once

// The Current Item of repeating lists: which builder owns the item a
// component inside an item template reads, what the items are, and in
// words why a Current Item binding, an items binding or a Records marking
// cannot be used where it stands.

#include "compiler/data_type.h"
#include "models/vyk_ui_core/component/component_model.h"

#include <optional>
#include <string>

namespace brevane {

class Viewable;
class VykProject;

// The items of item-repeating builders: the "items" parameter of the slot
// "itemBuilder" when it holds code or a binding, and the collection the user
// marked them as Records of ("itemsCollection").
struct ItemsRepeater {
    static ParameterPtr itemsParameterOf(BuilderComponent &builder, const std::string &slot);
    static std::optional<std::string> itemsRecordCollectionOf(BuilderComponent &builder, const std::string &slot);
    static bool supportsItemsRecordCollection(const std::string &slot) { return slot == "itemBuilder"; }
};

struct ListItemOwner {
    std::shared_ptr<BuilderComponent> component;
    std::string slot;
    bool hasIndex = false;
    ParameterPtr items() const { return ItemsRepeater::itemsParameterOf(*component, slot); }
};

struct ListItemElement {
    DataType itemType;
    std::optional<std::string> recordCollection;
    std::optional<std::string> rowCollection;
    bool markedAsRecords = false;
    std::optional<std::string> issue;
};

struct ListItemScope {
    static std::optional<ListItemOwner> ownerOf(Component &component);
    // The page or custom component holding the component.
    static Viewable *viewableOf(Component &component, const VykProject *project);
    static ListItemElement elementOf(const ListItemOwner &owner, const VykProject *project);
    // The List type the items parameter holds, or none.
    static std::optional<DataType> listTypeOf(const ParameterPtr &items, const VykProject *project, Processor *scope);
    static std::optional<std::string> itemsIssue(const ParameterPtr &items, const VykProject *project, Viewable *viewable);
    static std::optional<std::string> associationIssue(BuilderComponent &builder, const std::string &slot,
                                                       const VykProject *project);
    static std::optional<std::string> componentBindingIssue(const VykProject *project, const ValueSource &binding,
                                                            Component *component);
    // The collection whose raw rows the items parameter reads.
    static std::optional<std::string> rowCollectionOfItems(const ParameterPtr &items, const VykProject *project);
};

} // namespace brevane
