#pragma once

// Where exported code finds a collection record for a component: the page's
// record form, the row of the enclosing list item, or nowhere because a
// nearer list or loader hides that row.

#include <string>

namespace brevane {

class Component;

enum class CollectionRowExportScope { form, row, shadowed };

struct CollectionRowScope {
    static CollectionRowExportScope exportScopeOf(Component &component, const std::string &collection);
    // "data.bodyModel[index]." + field
    static std::string exportFieldExpression(const std::string &field);
};

} // namespace brevane
