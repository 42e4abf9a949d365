#pragma once

// The record of the list item a component is built in: in the preview, the
// row an interpreter scope sees ("data.bodyModel[index]"); for exported code,
// whether a component reaches a collection's record through the page's
// record form, the row of the enclosing list item, or nowhere because a
// nearer list or loader hides that row.

#include "compiler/processor/value.h"

#include <memory>
#include <optional>
#include <string>

namespace brevane {

class Component;
class Processor;
class VykInstance;

enum class CollectionRowExportScope { form, row, shadowed };

struct CollectionRowScope {
    std::string collection;
    // The scope that declares the item's `index`.
    std::shared_ptr<Processor> processor;
    std::shared_ptr<VykInstance> instance;
    std::optional<int> index;

    // The nearest list item of the collection, from `scope` outward; none
    // when no item's row is of the collection's row model class.
    static std::optional<CollectionRowScope> resolve(Processor *scope, const std::string &collection);
    // The row's field, else the raw row's entry; null when neither has it.
    vyk::Value read(const std::string &field) const;
    // The item's raw row map ("data.bodyList[index]"), or null.
    vyk::Value backingRow() const;
    // Sets the field on the row and its raw map; answers whether the row
    // cache took the change.
    bool write(const std::string &field, const vyk::Value &value) const;

    static CollectionRowExportScope exportScopeOf(Component &component, const std::string &collection);
    // "data.bodyModel[index]." + field
    static std::string exportFieldExpression(const std::string &field);
    // The exported statement storing `value` in the row's field through the
    // data runtime and refreshing the row model.
    static std::string exportWriteStatement(const std::string &collection, const std::string &field,
                                            const std::string &value);
};

} // namespace brevane
