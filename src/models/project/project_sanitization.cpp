#include "models/analysis/project_sanitization_issue.h"
#include "models/project/project_model.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/ast.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_mode_guard.h"
#include "compiler/processor/runtime.h"
#include "models/project/code_validity.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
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
bool containsFunctionValue(const vyk::Value &value, int depth = 0)
{
    if (depth > 256)
        return false;
    if (value.isFunction())
        return true;
    if (value.isList()) {
        for (const vyk::Value &item : value.listObj()->items)
            if (containsFunctionValue(item, depth + 1))
                return true;
    } else if (value.isMap()) {
        for (const auto &entry : value.mapObj()->entries)
            if (containsFunctionValue(entry.second, depth + 1))
                return true;
    }
    return false;
}

template<class Map>
void sanitizeVariablesOf(Map &map, Processor &scope, std::vector<ProjectSanitizationIssue> &issues,
                         const std::string &placePrefix, DeclarationReferences *references)
{
    std::vector<std::string> removed;
    std::vector<const VykVariable *> removedObjects;
    for (const auto &[key, variable] : map) {
        if (!variable || variable->initialValue().empty())
            continue;
        const std::string &code = variable->initialValue();
        std::optional<std::string> error;
        try {
            RunModeGuard mode;
            ProcessorConfig config;
            config.singleLineProcess = true;
            config.returnOutput = true;
            config.onError = [&error](const VykProcessError &e) {
                if (!error)
                    error = e.message();
            };
            Processor::ExecuteOptions options;
            options.config = config;
            const VykCacheValue result = scope.executeCode(code, options);
            if (!error && !result.dataType.canAssignedTo(variable->dataType.withNullable(variable->nullable)))
                error = "Initial value type " + result.dataType.toString() + " cannot be assigned to "
                      + variable->dataType.withNullable(variable->nullable).toString() + ".";
            if (!error && containsFunctionValue(result.value))
                error = "Function values cannot be exported as Dart initial values.";
        } catch (const VykProcessError &e) {
            if (!error)
                error = e.message();
        }
        if (!error)
            continue;
        if (auto className = bridgeOnlyConstructor(code, &VykProject::isHostOnlyClass))
            error = *className
                  + "(…) creates a Flutter object Brevane cannot run in a variable, so Run and the exported app would "
                    "differ. Read input through the component's Widget State or a plain variable instead.";
        const bool stillUsed = references && references->reads(variable->name, key);
        ProjectSanitizationIssue issue;
        issue.place = placePrefix + " \u203A " + variable->name;
        issue.message = stillUsed ? *error + " \"" + variable->name + "\" is still used, so it cannot be left out of the export."
                                  : *error;
        issue.fatal = stillUsed;
        issues.push_back(std::move(issue));
        removed.push_back(key);
        removedObjects.push_back(variable.get());
    }
    for (size_t i = 0; i < removed.size(); ++i) {
        map.remove(removed[i]);
        // The scope loses the variable only when it holds this very object
        // (a copy's variables are not those of the open project's scope).
        if (auto it = scope.variables.find(removed[i]); it != scope.variables.end() && it->second.get() == removedObjects[i])
            scope.variables.erase(it);
    }
    if (!removed.empty())
        Processor::structureChanged();
}
} // namespace

bool VykProject::isHostOnlyClass(const std::string &className)
{
    const auto &classes = Processor::classes();
    auto it = classes.find(className);
    if (it == classes.end() || !it->second || !it->second->decl)
        return false;
    for (const auto &constructor : it->second->decl->constructors) {
        if (!constructor || !constructor->constructorName.empty())
            continue;
        if (constructor->params.empty())
            return false;
        return std::all_of(constructor->params.begin(), constructor->params.end(),
                           [](const vyk::Param &p) { return p.isThis && !p.name.empty() && p.name.front() == '_'; });
    }
    return false;
}

void VykProject::sanitizeVariables(VariableMap &map, Processor &scope, std::vector<ProjectSanitizationIssue> &issues,
                                   const std::string &placePrefix, DeclarationReferences *references)
{
    sanitizeVariablesOf(map, scope, issues, placePrefix, references);
}

void VykProject::sanitizeVariables(StateVariableMap &map, Processor &scope, std::vector<ProjectSanitizationIssue> &issues,
                                   const std::string &placePrefix, DeclarationReferences *references)
{
    sanitizeVariablesOf(map, scope, issues, placePrefix, references);
}

std::string VykProject::sanitizeAndRegisterDeclarationCode(Processor &scope, const std::string &code)
{
    if (std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isspace(c); }))
        return {};
    if (hasDeclarationCodeErrors(scope, code))
        return {};
    std::vector<VykProcessError> errors;
    try {
        RunModeGuard mode;
        ProcessorConfig config;
        config.onError = [&errors](const VykProcessError &e) { errors.push_back(e); };
        Processor::ExecuteOptions options;
        options.config = config;
        options.declarativeOnly = true;
        options.type = OperationType::checkOnly;
        scope.executeCode(code, options);
    } catch (const VykProcessError &e) {
        errors.push_back(e);
    } catch (...) {
        return {};
    }
    for (const VykProcessError &e : errors)
        if (isCompileTimeCodeError(e))
            return {};
    return code;
}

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

namespace {
// The scope follows its map: entries that were renamed leave it under their
// old key and come back under the new one.
void republish(Processor &scope, const VariableMap &before, const VariableMap &after)
{
    bool changed = false;
    for (const auto &[key, variable] : before)
        if (auto it = scope.variables.find(key); it != scope.variables.end() && it->second == variable
            && !(after.contains(key) && *after.find(key) == variable)) {
            scope.variables.erase(it);
            changed = true;
        }
    for (const auto &[key, variable] : after)
        if (!(before.contains(key) && *before.find(key) == variable)) {
            scope.variables[key] = variable;
            changed = true;
        }
    if (changed)
        Processor::structureChanged();
}
} // namespace

void VykProject::sanitizeVariableIdentifiersForExport()
{
    // 1. Each map with used names of its own.
    sanitizeIdentifierMap(variables);
    if (scopeOwner() == this)
        publishVariables();
    sanitizeIdentifierMap(appState);
    for (const auto &page : screens) {
        if (!page)
            continue;
        const VariableMap before = page->variables;
        sanitizeIdentifierMap(page->variables);
        if (page->processor())
            republish(*page->processor(), before, page->variables);
        sanitizeIdentifierMap(page->pageState);
    }
    for (const auto &custom : customComponents) {
        if (!custom)
            continue;
        VariableMap before;
        for (const VariablePtr &v : custom->variables)
            if (v && !before.contains(v->name))
                before.put(v->name, v);
        VariableMap renamed = before;
        sanitizeIdentifierMap(renamed);
        custom->variables.clear();
        for (const auto &[key, v] : renamed)
            custom->variables.push_back(v);
        if (custom->processor())
            republish(*custom->processor(), before, renamed);
        sanitizeIdentifierMap(custom->componentState);
    }
    // 2. The state namespaces over the renamed maps.
    if (scopeOwner() == this)
        refreshAppStateNamespace();
    for (const auto &page : screens)
        if (page)
            page->refreshPageStateNamespace();
    for (const auto &custom : customComponents)
        if (custom && custom->processor())
            custom->injectComponentStateNamespace();
}

} // namespace brevane
