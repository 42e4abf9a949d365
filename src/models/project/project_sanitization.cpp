#include "models/analysis/project_sanitization_issue.h"
#include "models/project/project_model.h"
#include "parameter/string_operation.h"

#include <set>

namespace brevane {

namespace {
// Steps 1 to 3 of one entry: a valid, unused name, then recorded as used.
std::string exportName(const std::string &name, std::set<std::string> &used)
{
    std::string result = name;
    if (!isExportSafeIdentifier(result) || used.count(result))
        result = StringOperation::toValidIdentifier(result, used);
    used.insert(result);
    return result;
}
} // namespace

void VykProject::sanitizeIdentifierMap(VariableMap &map)
{
    std::set<std::string> used;
    VariableMap renamed;
    for (const auto &[key, variable] : map) {
        const std::string name = exportName(variable->name, used);
        if (name == variable->name)
            renamed.put(name, variable);
        else
            renamed.put(name, variable->copyWith({.name = name}));
    }
    map = std::move(renamed);
}

void VykProject::sanitizeIdentifierMap(StateVariableMap &map)
{
    std::set<std::string> used;
    StateVariableMap renamed;
    for (const auto &[key, variable] : map) {
        const std::string name = exportName(variable->name, used);
        renamed.put(name, name == variable->name ? variable : variable->renamed(name));
    }
    map = std::move(renamed);
}

void VykProject::sanitizeVariableIdentifiersForExport()
{
    sanitizeIdentifierMap(variables);
    sanitizeIdentifierMap(appState);
    for (const auto &page : screens) {
        sanitizeIdentifierMap(page->variables);
        sanitizeIdentifierMap(page->pageState);
    }
}

} // namespace brevane
