#pragma once

#include "compiler/data_type.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "components/rendering/data_loader_widget.h"
#include "models/vyk_ui_core/component/processor_provider.h"

#include <map>
#include <string>

namespace brevane {

enum class WidgetStateStorage { valueBinder, textController };

// The live value a component exposes to bindings, with the names the Dart
// export reads it by.
struct WidgetStateSpec {
    std::string name;
    DataType dataType;
    bool nullable = false;
    WidgetStateStorage storage = WidgetStateStorage::valueBinder;
    std::map<std::string, DataType> fieldTypes;
    std::string collection;

    // "_widgetState" + the id's letters, digits and underscores (first one
    // upper-cased; "widget" when none are left) + "Controller".
    static std::string controllerName(Component &component);
    // The collection binder's controller when the component has one.
    static std::string exportControllerExpression(Component &component);
    // The read expression of the component's value binder; "null" without
    // one, for a value held in a list row, or when the binder writes none.
    static std::string valueBinderReadExpression(Component &component);
    // Reads the value in exported code; "null" when nothing can read it.
    std::string exportReadExpression(Component &component) const;
};

} // namespace brevane
