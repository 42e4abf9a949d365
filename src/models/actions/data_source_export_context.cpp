#include "models/actions/action_model.h"

#include "models/vyk_ui_core/data_binder.h"

#include <algorithm>

namespace brevane {
namespace {

// Export runs on one thread, one viewable at a time.
DataSourceAction::ExportContext &current()
{
    static DataSourceAction::ExportContext context;
    return context;
}

} // namespace

void DataSourceAction::setExportContext(std::vector<ViewableBindingRole> roles, std::string formCollection,
                                        const Viewable *viewable, Component *root)
{
    ExportContext &context = current();
    context.roles = std::move(roles);
    context.formCollection = std::move(formCollection);
    context.viewable = viewable;
    context.root = root;
}

void DataSourceAction::clearExportContext()
{
    ExportContext &context = current();
    Component *callSite = context.callSite;
    context = ExportContext();
    context.callSite = callSite;
}

const DataSourceAction::ExportContext &DataSourceAction::exportContext()
{
    return current();
}

bool DataSourceAction::isExportingFormCollection(const std::string &collection)
{
    const ExportContext &context = current();
    if (context.formCollection.empty() || context.formCollection != collection)
        return false;
    return std::any_of(context.roles.begin(), context.roles.end(), [](ViewableBindingRole role) {
        return role == ViewableBindingRole::add || role == ViewableBindingRole::edit ||
               role == ViewableBindingRole::view;
    });
}

void DataSourceAction::withExportCallSite(Component *component, const std::function<void()> &body)
{
    Component *previous = current().callSite;
    current().callSite = component;
    try {
        body();
    } catch (...) {
        current().callSite = previous;
        throw;
    }
    current().callSite = previous;
}

} // namespace brevane
