#include "models/vyk_ui_core/component/widget_state_spec.h"

#include "models/vyk_ui_core/component/component_callbacks.h"
#include "models/vyk_ui_core/data_binder.h"
#include "parameter/dart_literal.h"

namespace brevane {

std::string WidgetStateSpec::controllerName(Component &component)
{
    std::string stem;
    for (char c : component.id()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            stem.push_back(c);
    }
    if (stem.empty())
        stem = "widget";
    if (stem[0] >= 'a' && stem[0] <= 'z')
        stem[0] = char(stem[0] - 'a' + 'A');
    return "_widgetState" + stem + "Controller";
}

std::string WidgetStateSpec::exportControllerExpression(Component &component)
{
    for (const auto &binder : component.dataBinders) {
        if (auto *field = dynamic_cast<CollectionFieldBinder *>(binder.get()))
            return CollectionFieldBinder::exportControllerName(field->field());
    }
    return controllerName(component);
}

std::string WidgetStateSpec::valueBinderReadExpression(Component &component)
{
    DataBinder *binder = component.effectiveValueBinder();
    if (!binder)
        return "null";
    // The binding layer writes its binders' read expressions once it is
    // installed.
    if (const auto &read = ComponentExportServices::binderReadExpression()) {
        const std::string code = read(*binder, component);
        return code.find_first_not_of(" \t\r\n") == std::string::npos ? std::string("null") : code;
    }
    // A value tied to another component is that component's live value,
    // read through the same resolver.
    if (auto *linked = dynamic_cast<ComponentValueBinder *>(binder)) {
        if (linked->targetComponentId.empty())
            return "null";
        return "widgetState(" + DartLiteral::string(linked->targetComponentId) + ")";
    }
    // The implicit value starts at the kind's default.
    if (dynamic_cast<SelfValueBinder *>(binder)) {
        const auto bindable = component.bindableValue();
        if (bindable && bindable->defaultValue) {
            const std::string &code = *bindable->defaultValue;
            if (code.find_first_not_of(" \t\r\n") != std::string::npos)
                return code;
        }
    }
    return "null";
}

std::string WidgetStateSpec::exportReadExpression(Component &component) const
{
    if (storage == WidgetStateStorage::textController)
        return exportControllerExpression(component) + ".text";
    return valueBinderReadExpression(component);
}

} // namespace brevane
