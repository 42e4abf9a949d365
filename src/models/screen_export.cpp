#include "models/screen_export.h"

#include "common/logger.h"
#include "compiler/dart_syntax/dart_model.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_mode_guard.h"
#include "compiler/processor/vyk_process_error.h"
#include "models/model_names.h"
#include "models/page_parameter_model.h"
#include "models/project/code_validity.h"
#include "models/project/project_model.h"
#include "models/project/project_shell_export.h"
#include "models/screen_model.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/actions/action_model.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"
#include "models/vyk_ui_core/data_binder.h"
#include "parameter/dart_literal.h"
#include "parameter/parameter.h"

#include <algorithm>
#include <map>
#include <optional>

#include <regex>

namespace brevane {
namespace {

std::string joined(const std::vector<std::string> &parts, const std::string &separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? separator : "") + parts[i];
    return out;
}

// The page code runs once more in check-only mode in a cleared page scope,
// so that variables left by earlier runs are gone. Interpreter errors are
// only logged: the code is exported as written.
void checkPageCode(Screen &screen)
{
    Processor *scope = screen.processor();
    if (!scope)
        return;
    scope->destroyProcess();
    // The clearing drops the page state namespace; the code reads it.
    screen.refreshPageStateNamespace();
    RunModeGuard mode;
    Processor::ExecuteOptions options;
    options.type = OperationType::checkOnly;
    try {
        scope->executeCode(screen.actionCode, options);
    } catch (const VykProcessError &error) {
        debugPrint("Page \"" + screen.name + "\" code: " + error.message() + "\n" + error.trace().value_or(""));
    }
}

// Data actions and bindings write their code for the page being exported:
// its roles, the collection of its form, the page and its tree.
DataSourceAction::ExportContextScope pageExportContext(const Screen &screen, const std::string &collection)
{
    std::vector<ViewableBindingRole> roles;
    std::string formCollection = collection;
    if (screen.dataBinding) {
        roles = screen.dataBinding->roles;
        if (formCollection.empty())
            formCollection = screen.dataBinding->collection;
    }
    return {std::move(roles), std::move(formCollection), &screen, screen.rootComponent().get()};
}

std::string rootCode(const Screen &screen, VykProject *project, const std::string &collection)
{
    const ComponentPtr &root = screen.rootComponent();
    if (!root)
        return "const SizedBox.shrink()";
    const DataSourceAction::ExportContextScope context = pageExportContext(screen, collection);
    return root->exportCode(project);
}

std::string importBlock(const Screen &screen, VykProject *project, const std::string &bound,
                        const ViewableExportStorage &storage)
{
    if (!project)
        return "import 'package:flutter/material.dart';";
    PackageAnalyzer::Options options;
    options.boundCollection = bound;
    options.additionalActions = screen.onPageLoad;
    for (const auto &[name, state] : screen.pageState) {
        if (!state)
            continue;
        if (state->recordCollection)
            options.recordCollections.push_back(*state->recordCollection);
        else if (state->recordListCollection)
            options.recordCollections.push_back(*state->recordListCollection);
    }
    for (const std::string &collection : storage.selectedRecordCollections)
        options.recordCollections.push_back(collection);
    return PackageAnalyzer::getPackages(*project, screen.rootComponent().get(), screen.actionCode, options);
}

} // namespace

// ---- storage plan

namespace {

struct WidgetStateReferences {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    std::set<std::string> records;

    void add(const std::string &id, bool record)
    {
        if (id.empty())
            return;
        if (seen.insert(id).second)
            ids.push_back(id);
        if (record)
            records.insert(id);
    }

    void scanCode(const std::string &code)
    {
        static const std::regex reference(R"(\bwidgetState(?:Field|Record|RecordField)?\(\s*(['"])([^'"\\]+)\1)");
        for (auto it = std::sregex_iterator(code.begin(), code.end(), reference); it != std::sregex_iterator(); ++it)
            add((*it)[2].str(), it->str().rfind("widgetStateRecord", 0) == 0);
    }

    void binding(const ValueSource &source)
    {
        const std::string id = source.widgetStateComponentId();
        if (!id.empty()) {
            const Json &record = jsonMember(jsonMember(source.toJson(), "source"), "record");
            add(id, !record.is_null() && !(record.is_string() && record.get<std::string>().empty()) &&
                        !(record.is_boolean() && !record.get<bool>()));
        }
        scanCode(jsonString(source.toJson(), "code"));
        scanCode(jsonString(jsonMember(source.toJson(), "source"), "code"));
    }

    // A triggered event is entered once per action list.
    void actions(const std::vector<ActionModel> &list, const VykProject *project)
    {
        std::set<std::string> entered;
        std::vector<std::vector<ActionModel>> pending{list};
        while (!pending.empty()) {
            std::vector<ActionModel> next = std::move(pending.back());
            pending.pop_back();
            visitAllActions(next, [&](const ActionModel &action) {
                action.visitValueSources([&](const ValueSource &source) {
                    binding(source);
                    return false;
                });
                if (project && canonicalActionType(action) == "trigger_event") {
                    const std::string id = jsonString(action.document(), "eventId");
                    if (entered.insert(id).second)
                        pending.push_back(eventActions(*project, id));
                }
                return false;
            });
        }
    }
};

// Inside a list row a field binder reads the row's record, not a form.
bool insideListRow(const Component &component)
{
    for (ComponentPtr parent = Component::getParent(component); parent; parent = Component::getParent(*parent))
        if (dynamic_cast<const BuilderComponent *>(parent.get()))
            return true;
    return false;
}

bool hasCollectionFieldBinder(const Component &component)
{
    for (const auto &binder : component.dataBinders)
        if (dynamic_cast<const CollectionFieldBinder *>(binder.get()))
            return true;
    return false;
}

// The state field a component's value binder keeps, with its name; none
// for binders that keep nothing in the page (component binders, rows,
// text controllers).
std::optional<std::pair<std::string, std::string>> valueField(Component &component)
{
    DataBinder *binder = component.effectiveValueBinder();
    if (!binder)
        return std::nullopt;
    std::string name;
    if (dynamic_cast<const SelfValueBinder *>(binder))
        name = SelfValueBinder::exportFieldName(component);
    else if (auto *field = dynamic_cast<const CollectionFieldBinder *>(binder))
        name = CollectionFieldBinder::exportValueName(field->field());
    else
        return std::nullopt;
    std::optional<std::string> declaration = binder->exportFieldDeclaration(component);
    if (!declaration)
        return std::nullopt;
    return std::make_pair(std::move(name), std::move(*declaration));
}

} // namespace

ViewableExportStorage ViewableExportStorage::collect(Component *root, const std::string &boundCollection,
                                                     const VykProject *project)
{
    return collect(root, boundCollection, project, {});
}

ViewableExportStorage ViewableExportStorage::collect(Component *root, const std::string &boundCollection,
                                                     const VykProject *project,
                                                     const std::vector<ActionModel> &pageLoadActions)
{
    ViewableExportStorage storage;
    storage.boundCollection = boundCollection;
    std::map<std::string, ComponentPtr> byId;
    WidgetStateReferences references;
    std::vector<std::pair<ComponentPtr, const CollectionFieldBinder *>> formBinders;
    std::set<std::string> formFields;
    std::set<std::string> valueFieldNames;
    if (root) {
        root->forEach([&](const ComponentPtr &component) {
            byId[component->id()] = component;
            if (auto field = valueField(*component); field && valueFieldNames.insert(field->first).second)
                storage.valueFieldDeclarations.push_back(std::move(field->second));
            for (const auto &binder : component->dataBinders) {
                auto *field = dynamic_cast<const CollectionFieldBinder *>(binder.get());
                if (field && !field->field().empty() && !insideListRow(*component) &&
                    formFields.insert(field->field()).second)
                    formBinders.emplace_back(component, field);
            }
            auto visitParameter = [&](Parameter &parameter) {
                if (parameter.binding) {
                    references.binding(*parameter.binding);
                    references.scanCode(parameter.compiler.code);
                }
                return false;
            };
            for (const ParameterPtr &parameter : component->parameters)
                if (parameter)
                    parameter->forEach(visitParameter);
            for (const ParameterPtr &parameter : component->defaultParameters)
                if (parameter)
                    parameter->forEach(visitParameter);
            if (Clickable *clickable = component->clickable())
                references.actions(clickable->actionList(), project);
            return false;
        });
    }
    references.actions(pageLoadActions, project);

    for (const std::string &id : references.ids) {
        auto found = byId.find(id);
        if (found == byId.end())
            continue;
        const ComponentPtr &component = found->second;
        const std::optional<WidgetStateSpec> spec = component->widgetState();
        if (!spec)
            continue;
        storage.widgetStateWidgets.push_back(component);
        if (spec->storage == WidgetStateStorage::textController && !hasCollectionFieldBinder(*component))
            storage.textControllerWidgets.push_back(component);
        if (references.records.count(id) && !spec->collection.empty()) {
            storage.recordSelectorWidgets.push_back(component);
            storage.selectedRecordCollections.insert(spec->collection);
        }
    }
    for (const auto &[component, binder] : formBinders) {
        if (!component->bindableValue())
            storage.formControllerBinders.push_back({component, binder->field(), binder});
        // A value kept in a field is filled by the binder that keeps it.
        const bool fills = !component->bindableValue() || component->effectiveValueBinder() == binder;
        if (fills && !boundCollection.empty() && trimmedText(binder->collection()) == boundCollection)
            storage.boundFormBinders.push_back({component, binder->field(), binder});
    }
    storage.usesWidgetState = !references.ids.empty();
    storage.usesWidgetStateRecords = !references.records.empty();
    return storage;
}

std::string ViewableExportStorage::modelClass() const
{
    return toCamelCaseName(boundCollection);
}

std::string ViewableExportStorage::formVariable() const
{
    return toCamelCaseName(boundCollection, true) + "Form";
}

std::string ViewableExportStorage::fieldDeclarations() const
{
    std::vector<std::string> lines;
    if (isBound()) {
        lines.push_back("bool _formInitialized = false;");
        lines.push_back(modelClass() + "? " + formVariable() + ";");
    }
    for (const std::string &declaration : valueFieldDeclarations)
        lines.push_back(declaration);
    for (const FormBinder &binder : formControllerBinders)
        lines.push_back("final " + CollectionFieldBinder::exportControllerName(binder.field) +
                        " = TextEditingController();");
    for (const ComponentPtr &component : textControllerWidgets)
        lines.push_back("final " + WidgetStateSpec::controllerName(*component) + " = TextEditingController();");
    if (usesWidgetState)
        lines.push_back(widgetStateResolver());
    return joined(lines, "\n    ");
}

std::string ViewableExportStorage::widgetStateResolver() const
{
    std::string cases;
    for (const ComponentPtr &component : widgetStateWidgets) {
        const std::optional<WidgetStateSpec> spec = component->widgetState();
        cases += "      case " + DartLiteral::string(component->id()) + ":\n        return " +
                 (spec ? spec->exportReadExpression(*component) : std::string("null")) + ";\n";
    }
    return "dynamic widgetState(String componentId) {\n    switch (componentId) {\n" + cases +
           "      default:\n        return null;\n    }\n  }\n"
           "    dynamic widgetStateField(String componentId, String field) {\n"
           "    final state = widgetState(componentId);\n"
           "    return state is Map ? state[field] : null;\n  }";
}

std::string ViewableExportStorage::routeArgumentInit() const
{
    if (!isBound())
        return {};
    // The record comes from the route once per State; inputs show its
    // fields in their controllers or value fields.
    std::string fill;
    for (const FormBinder &binder : boundFormBinders) {
        if (binder.binder && binder.component)
            fill += "\n        " + binder.binder->exportRouteInitialization(*binder.component, "args." + binder.field);
    }
    return "final args = ModalRoute.of(context)?.settings.arguments;\n      if (args is " + modelClass() +
           " && !_formInitialized) {\n        _formInitialized = true;\n        " + formVariable() + " = args;" +
           fill + "\n      }";
}

std::string ViewableExportStorage::disposeMethod() const
{
    if (textControllerWidgets.empty() && formControllerBinders.empty())
        return {};
    std::string out = "@override\n  void dispose() {\n";
    for (const FormBinder &binder : formControllerBinders)
        out += "    " + CollectionFieldBinder::exportControllerName(binder.field) + ".dispose();\n";
    for (const ComponentPtr &component : textControllerWidgets)
        out += "    " + WidgetStateSpec::controllerName(*component) + ".dispose();\n";
    return out + "    super.dispose();\n  }";
}

std::set<std::string> ViewableExportStorage::ownedVariableNames() const
{
    if (!isBound())
        return {};
    return {formVariable()};
}

// ---- page pieces

std::string recordMissingCollectionReason(const VykProject *project, const std::string &collection)
{
    const std::string name = trimmedText(collection);
    if (name.empty())
        return "A Record needs a Collection. Choose which Collection it holds.";
    if (!project)
        return {};
    for (const auto &c : project->dataCollections) {
        if (!c || c->collectionName() != name)
            continue;
        if (jsonArray(c->json, "columns").empty())
            return "Collection \"" + name + "\" has no fields yet.";
        return {};
    }
    return "Collection \"" + name + "\" no longer exists in this project. Choose another Collection for this Record.";
}

std::string exportPageStateDeclaration(const StateVariableModel &variable, VykProject *project)
{
    const std::optional<std::string> &collection =
        variable.recordCollection ? variable.recordCollection : variable.recordListCollection;
    if (collection) {
        const std::string reason = recordMissingCollectionReason(project, *collection);
        if (!reason.empty())
            throw ExportGenerationError("Page State", "Page State \u203A " + variable.name, reason);
        const std::string cls = toCamelCaseName(trimmedText(*collection));
        if (variable.recordCollection)
            return cls + "? " + variable.name + ";";
        return "List<" + cls + "> " + variable.name + " = [];";
    }
    const DataType type = variable.effectiveNullable() ? variable.dataType.withNullable(true) : variable.dataType;
    return DataType::dataTypeToCode(type) + " " + variable.name + " = " +
           (variable.initialValue().empty() ? std::string("null") : variable.initialValue()) + ";";
}

std::string exportFormCollection(const Screen &screen, VykProject *project)
{
    if (screen.dataBinding) {
        const std::string bound = trimmedText(screen.dataBinding->collection);
        if (!bound.empty())
            return bound;
    }
    const ComponentPtr &root = screen.rootComponent();
    if (!root || !project)
        return {};
    std::set<std::string> saved;
    root->forEach([&](const ComponentPtr &component) {
        Clickable *clickable = component->clickable();
        if (!clickable)
            return false;
        visitAllActions(clickable->actionList(), [&](const ActionModel &action) {
            if (canonicalActionType(action) != "data_source")
                return false;
            const std::string verb = jsonString(action.document(), "verb", "save");
            static const std::set<std::string> verbs = {"add", "edit", "view", "save", "delete", "search", "refresh"};
            if (verb != "save" && verbs.count(verb))
                return false;
            const std::string name = trimmedText(jsonString(action.document(), "collection"));
            if (!name.empty() && PackageAnalyzer::collectionModelImport(*project, name))
                saved.insert(name);
            return false;
        });
        return false;
    });
    return saved.size() == 1 ? *saved.begin() : std::string();
}

bool declaresPageRecordName(const Screen &screen, const std::string &collection)
{
    const std::string record = collection + "Record";
    if (screen.pageState.contains(record))
        return true;
    const VariablePtr *v = screen.variables.find(record);
    return v && *v && (*v)->uiAttached;
}

std::string exportCodeForFlow(const ActionModel &action, const std::string &place)
{
    return action.exportCodeForFlow(nullptr, place);
}

std::string exportPageLoadActions(const Screen &screen, VykProject *, const std::string &collection)
{
    const DataSourceAction::ExportContextScope context = pageExportContext(screen, collection);
    std::vector<std::string> lines;
    for (const ActionModel &action : screen.onPageLoad) {
        const std::string code = trimmedText(exportCodeForFlow(action, "Page Load \u203A " + screen.name));
        if (!code.empty())
            lines.push_back("      " + code + ";");
    }
    return joined(lines, "\n");
}

std::string screenCode(Screen &screen, VykProject *project)
{
    // 1. Page state must be declarable before anything is written.
    std::vector<std::string> pageState;
    for (const auto &[name, state] : screen.pageState)
        if (state)
            pageState.push_back(exportPageStateDeclaration(*state, project));

    // 2-4.
    const std::string className = screen.getClassName();
    if (screen.actionCode.empty())
        screen.actionCode = Screen::defaultPageCode();
    const std::string bound = exportFormCollection(screen, project);

    // 5-6.
    std::string code = screen.actionCode;
    static const std::regex initStateCall(R"(\binitState\s*\()");
    static const std::regex buildCall(R"(\bbuild\s*\()");
    if (!screen.onPageLoad.empty() && !std::regex_search(code, initStateCall))
        code += "\nvoid initState() {}\n";
    if (!std::regex_search(code, buildCall))
        code += "\nvoid build(context) {}\n";
    dart_syntax::DartCodeModel model = dart_syntax::parseDartModel(code);

    // 7-8.
    const std::string onLoad = exportPageLoadActions(screen, project, bound);
    if (auto *init = model.function("initState")) {
        std::string postFrame;
        if (!onLoad.empty())
            postFrame = "    WidgetsBinding.instance.addPostFrameCallback((_) async {\n      if (!mounted) return;\n" +
                        onLoad + "\n    });\n    ";
        init->body = "    super.initState();\n    " + init->body + "\n    " + postFrame + "\n    ";
    }
    // 9-10.
    checkPageCode(screen);
    if (screen.processor())
        logUncompilableCallbackCode(screen.rootComponent(), *screen.processor(), "Page \"" + screen.name + "\"");
    // 11-12.
    if (auto *build = model.function("build")) {
        build->returnType = "Widget";
        build->body = "        " + build->body + "\n     return " + rootCode(screen, project, bound) + ";\n    ";
    }
    const std::string members = dart_syntax::convertModelToDart(model);
    // 13.
    const ViewableExportStorage storage =
        ViewableExportStorage::collect(screen.rootComponent().get(), bound, project, screen.onPageLoad);

    // 14.
    std::string parameterFields;
    std::vector<std::string> fields, declarations;
    for (const auto &[name, parameter] : screen.pageParameters) {
        fields.push_back("final " + DataType::dataTypeToCode(parameter.exportType()) + " " + name + ";");
        declarations.push_back(parameter.exportParameterDeclaration(true));
    }
    if (!fields.empty())
        parameterFields = joined(fields, "\n    ") + "\n";
    const std::string constructorParameters =
        declarations.empty() ? "{Key? key}" : "{Key? key, " + joined(declarations, ", ") + "}";

    const std::set<std::string> owned = storage.ownedVariableNames();
    std::vector<std::string> uiVariables;
    for (const auto &[name, variable] : screen.variables) {
        if (variable && variable->uiAttached && !owned.count(name))
            uiVariables.push_back(variable->dartDeclarationCode());
    }
    std::string recordGetter;
    if (storage.isBound() && !declaresPageRecordName(screen, bound))
        recordGetter = storage.modelClass() + "? get " + bound + "Record => " + storage.formVariable() + ";";

    std::string appStateImport;
    if (project && !project->appState.empty())
        appStateImport = "import 'package:" + project->packageName() + "/common/app_state.dart';";

    std::string out;
    out += "    " + importBlock(screen, project, bound, storage) + "\n";
    out += "    " + appStateImport + "\n\n";
    out += "    class " + className + " extends StatefulWidget {\n";
    out += "    " + parameterFields + "\n";
    out += "    const " + className + "(" + constructorParameters + ") : super(key: key);\n\n";
    out += "    @override\n";
    out += "   State<" + className + "> createState() => _" + className + "State();\n";
    out += "    }\n\n";
    out += "    class _" + className + "State extends State<" + className + "> {\n";
    out += "    " + joined(uiVariables, " ") + "\n";
    out += "    " + joined(pageState, "\n    ") + "\n";
    out += "    " + storage.fieldDeclarations() + "\n";
    out += "    " + recordGetter + "\n\n";
    out += "     @override\n";
    out += "     void didChangeDependencies() {\n";
    out += "      super.didChangeDependencies();\n";
    out += "      dw=MediaQuery.of(context).size.width;\n";
    out += "      dh=MediaQuery.of(context).size.height;\n";
    out += "      " + storage.routeArgumentInit() + "\n";
    out += "     }\n";
    out += "     " + storage.disposeMethod() + "\n";
    out += "     " + members + "\n\n";
    out += "    }\n\n    ";
    return StateExportRewriter::rewriteAll(out, project, &screen.pageState, nullptr, &screen.pageParameters);
}

void logUncompilableCallbackCode(const ComponentPtr &root, Processor &scope, const std::string &owner)
{
    if (!root)
        return;
    root->forEach([&](const ComponentPtr &component) {
        Clickable *clickable = component->clickable();
        if (!clickable)
            return false;
        const std::string fallback = clickable->callbackNames.empty() ? "callback" : clickable->callbackNames.front();
        visitAllActions(clickable->actionList(), [&](const ActionModel &action) {
            const std::string type = canonicalActionType(action);
            if ((type == "custom" || type == "triggered_custom") && !trimmedText(action.code()).empty() &&
                VykProject::hasProcessorCodeErrors(scope, action.code()))
                debugPrint(owner + ": the " + (action.on().empty() ? fallback : action.on()) + " code of " +
                           component->name + " does not compile");
            return false;
        });
        return false;
    });
}

} // namespace brevane
