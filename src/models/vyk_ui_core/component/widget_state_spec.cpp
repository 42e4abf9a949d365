#include "models/vyk_ui_core/component/widget_state_spec.h"

#include "models/vyk_ui_core/data_binder.h"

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
    // The resolver is a member of the page's state: a value that lives in a
    // list row has no row there.
    Component *holder = &component;
    DataBinder *end = binder;
    if (auto *linked = dynamic_cast<ComponentValueBinder *>(binder)) {
        const auto chain = linked->chainEnd(component);
        if (!chain)
            return "null";
        holder = chain->component;
        end = chain->binder;
    }
    if (auto *field = dynamic_cast<CollectionFieldBinder *>(end); field && !field->isFormScoped(*holder))
        return "null";
    const std::string code = binder->exportReadExpression(component);
    return code.find_first_not_of(" \t\r\n") == std::string::npos ? std::string("null") : code;
}

std::string WidgetStateSpec::exportReadExpression(Component &component) const
{
    if (storage == WidgetStateStorage::textController)
        return exportControllerExpression(component) + ".text";
    return valueBinderReadExpression(component);
}

} // namespace brevane
