#include "models/vyk_ui_core/component/widget_state_spec.h"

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

std::string WidgetStateSpec::exportReadExpression(Component &component) const
{
    if (storage == WidgetStateStorage::textController)
        return exportControllerExpression(component) + ".text";
    // Value binders write their own read expression; none is known here.
    return "null";
}

} // namespace brevane
