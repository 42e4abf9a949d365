#include "models/project/project_shell_export.h"

#include "common/json.h"
#include "common/logger.h"
#include "components/built_in/app_structure.h"
#include "components/built_in/component_list.h"
#include "compiler/classes/vyk_model_class.h"
#include "compiler/dart_syntax/dart_model.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "models/model_names.h"
#include "models/model_scopes.h"
#include "models/page_parameter_model.h"
#include "models/project/app_scope.h"
#include "models/project/code_validity.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/actions/action_model.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/data_binder.h"
#include "models/vyk_ui_core/record_bindings.h"
#include "parameter/common_param.h"
#include "parameter/data_loader_future_parameter.h"
#include "parameter/dart_literal.h"
#include "parameter/parameter.h"

#include <algorithm>
#include <regex>
#include <unordered_map>

namespace brevane {

namespace {

// The custom components as their stored documents (action lists are read
// from the documents until actions have models).
std::vector<Json> customComponentDocuments(const VykProject &project)
{
    std::vector<Json> docs;
    docs.reserve(project.customComponents.size());
    for (const auto &component : project.customComponents)
        docs.push_back(component->storedJson());
    return docs;
}

std::string joined(const std::vector<std::string> &parts, const std::string &separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? separator : "") + parts[i];
    return out;
}

// Entries kept once, in the order of first insertion.
class OrderedSet {
public:
    void add(const std::string &value)
    {
        if (m_seen.insert(value).second)
            m_items.push_back(value);
    }
    const std::vector<std::string> &items() const { return m_items; }

private:
    std::set<std::string> m_seen;
    std::vector<std::string> m_items;
};

// Every action list held by the components of a tree.
void forEachTreeActionList(Component *root, const std::function<void(const std::vector<ActionModel> &)> &visit)
{
    if (!root)
        return;
    root->forEach([&](const ComponentPtr &component) {
        if (Clickable *clickable = component->clickable())
            if (!clickable->actionList().empty())
                visit(clickable->actionList());
        return false;
    });
}

// The action lists of a stored component tree: every "actions" list of a
// component document (action documents hold their nested steps under
// other keys).
void forEachDocumentActionList(const Json &value, const std::function<void(const std::vector<ActionModel> &)> &visit,
                               int depth = 0)
{
    if (depth > 4000)
        return;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "actions" && it.value().is_array()) {
                std::vector<ActionModel> list;
                for (const Json &a : it.value())
                    if (a.is_object())
                        list.push_back(ActionModel::fromJson(a));
                if (!list.empty())
                    visit(list);
                continue;
            }
            forEachDocumentActionList(it.value(), visit, depth + 1);
        }
    } else if (value.is_array()) {
        for (const Json &item : value)
            forEachDocumentActionList(item, visit, depth + 1);
    }
}

std::string customComponentName(const Json &document)
{
    return jsonString(document, "name");
}

} // namespace

// ---- stored actions

std::string canonicalActionType(const ActionModel &action)
{
    return action.canonicalType();
}

std::vector<std::vector<ActionModel>> childActionLists(const ActionModel &action)
{
    std::vector<std::vector<ActionModel>> lists;
    for (const std::vector<ActionModel> *list : action.childActionLists())
        lists.push_back(*list);
    return lists;
}

bool visitAllActions(const std::vector<ActionModel> &actions, const std::function<bool(const ActionModel &)> &visitor)
{
    return ActionModel::visitAll(actions, visitor);
}

std::vector<ActionModel> eventActions(const VykProject &project, const std::string &eventId, bool *found)
{
    const VykEvent *event = project.eventById(eventId);
    if (found)
        *found = event != nullptr;
    return event ? event->actions : std::vector<ActionModel>{};
}

void forEachProjectActionList(VykProject &project, const std::function<void(const std::vector<ActionModel> &)> &visit)
{
    for (const auto &page : project.screens)
        if (page && !page->onPageLoad.empty())
            visit(page->onPageLoad);
    for (const VykEvent &event : project.events)
        if (!event.actions.empty())
            visit(event.actions);
    forEachTreeActionList(project.rootComponent().get(), visit);
    for (const auto &page : project.screens)
        if (page)
            forEachTreeActionList(page->rootComponent().get(), visit);
    for (const Json &component : customComponentDocuments(project))
        forEachDocumentActionList(jsonMember(component, "root"), visit);
}

// ---- pages as routes and builders

std::string PageTargetExport::routeDeclaration(const Screen &page)
{
    return "final String " + page.getVariableName() + " = " + DartLiteral::string(page.fileName()) + ";";
}

std::string PageTargetExport::builderDeclaration(const Screen &page)
{
    std::vector<std::string> declarations, forwards;
    for (const auto &[name, parameter] : page.pageParameters) {
        declarations.push_back(parameter.exportParameterDeclaration());
        forwards.push_back(name + ": " + name);
    }
    const std::string call = declarations.empty() ? "const " + page.getClassName() + "()"
                                                  : page.getClassName() + "(" + joined(forwards, ", ") + ")";
    const std::string list = declarations.empty() ? std::string() : "{" + joined(declarations, ", ") + "}";
    return "material.Widget " + page.getVariableName() + "(" + list + ") => " + call + ";";
}

std::string PageTargetExport::routeNameExpression(const Screen &page)
{
    return "App.pages." + page.getVariableName();
}

bool PageTargetExport::isNamedRoute(const Screen &page)
{
    for (const auto &[name, parameter] : page.pageParameters)
        if (parameter.requiresArgument())
            return false;
    return true;
}

std::string PageTargetExport::pageExpression(const Screen &page, const std::string &arguments, bool guard)
{
    const std::string text = "App.pageBuilders." + page.getVariableName() + "(" + arguments + ")";
    if (!guard)
        return text;
    return "AuthPageGuard(pageId: " + DartLiteral::string(page.id()) + ", child: " + text + ")";
}

std::string PageTargetExport::projectPageExpression(const VykProject &project, const Screen &page,
                                                    const std::string &arguments)
{
    return pageExpression(page, arguments, AuthExportGenerator::needed(project));
}

std::string PageTargetExport::onGenerateRouteCode(const VykProject &project)
{
    // Asked once: the answer walks the whole project.
    const bool guard = AuthExportGenerator::needed(project);
    std::vector<std::string> routes;
    for (const auto &page : project.screens) {
        if (!page || !isNamedRoute(*page))
            continue;
        routes.push_back("if (settings.name == " + routeNameExpression(*page) +
                         ") { return MaterialPageRoute(builder: (context) => " + pageExpression(*page, "", guard) +
                         ", settings: settings); }");
    }
    return "onGenerateRoute: (settings) {\n        " + joined(routes, " else ") +
           "\n        return null;\n      },\n    ";
}

std::string PageTargetExport::entryPageExpression(const Screen &page)
{
    std::vector<std::string> names;
    for (const auto &[name, parameter] : page.pageParameters)
        if (parameter.requiresArgument())
            names.push_back("\"" + name + "\"");
    if (!names.empty())
        throw ExportGenerationError("entry page", "page \"" + page.name + "\"",
                                    "The main page \"" + page.name + "\" is opened without arguments but requires " +
                                        joined(names, ", ") +
                                        ". Give those Page Parameters default values, make them optional, or choose "
                                        "another main page.");
    return pageExpression(page, "");
}

// ---- sign-in and app arguments

namespace {

bool isAuthActionType(const std::string &type)
{
    return type == "auth_login" || type == "auth_register" || type == "auth_logout" || type == "auth_reset_password";
}

// An authentication binding anywhere in a stored document.
bool containsAuthenticationBinding(const Json &value, int depth = 0)
{
    if (depth > 4000)
        return false;
    if (value.is_object()) {
        if (const Json &type = jsonMember(value, "type"); type.is_string() && type.get<std::string>() == "authentication")
            return true;
        for (const auto &item : value)
            if (containsAuthenticationBinding(item, depth + 1))
                return true;
        return false;
    }
    if (value.is_array()) {
        for (const auto &item : value)
            if (containsAuthenticationBinding(item, depth + 1))
                return true;
        return false;
    }
    return value.is_string() && value.get_ref<const std::string &>().find("Auth.") != std::string::npos;
}

} // namespace

bool AuthExportGenerator::needed(const VykProject &project)
{
    if (project.scope().settings().authenticationEnabled())
        return true;
    for (const auto &page : project.screens)
        if (page && page->pageAccess != PageAccess::isPublic)
            return true;
    bool found = false;
    forEachProjectActionList(const_cast<VykProject &>(project), [&](const std::vector<ActionModel> &actions) {
        if (!found)
            found = visitAllActions(actions, [](const ActionModel &a) { return isAuthActionType(canonicalActionType(a)); });
    });
    if (found)
        return true;
    if (containsAuthenticationBinding(project.rootComponent() ? project.rootComponent()->toJson() : Json()))
        return true;
    for (const auto &page : project.screens)
        if (page && containsAuthenticationBinding(page->toJson()))
            return true;
    for (const Json &component : customComponentDocuments(project))
        if (containsAuthenticationBinding(component))
            return true;
    return false;
}

std::string AuthExportGenerator::materialAppArguments(const VykProject &project)
{
    if (!needed(project))
        return {};
    std::string routes;
    if (const std::optional<std::string> afterLogin = project.scope().afterLoginScreenId()) {
        for (const auto &page : project.screens) {
            if (page && page->id() == *afterLogin) {
                if (PageTargetExport::isNamedRoute(*page))
                    routes = "AuthRuntime.afterLoginRoute: (_) => " + PageTargetExport::pageExpression(*page, "", true) +
                             ",";
                break;
            }
        }
    }
    return "initialRoute: AuthRuntime.initialRoute,\n    routes: <String, WidgetBuilder>{" + routes + "},";
}

std::string AppConfigCode::generateMaterialCode(const VykProject &project)
{
    return "navigatorKey: appNavigatorKey,\n    " + AuthExportGenerator::materialAppArguments(project) + "\n    " +
           PageTargetExport::onGenerateRouteCode(project);
}

// ---- import blocks

namespace {

// Names of catalogue kinds: a custom component of such a name would clash
// with the toolkit class, so the material import hides it.
bool isMaterialWidgetName(const std::string &name)
{
    if (name == "SearchBar")
        return true;
    return componentList().count(name) != 0;
}

// The collection a For Each step iterates: the one its collection query
// (its first parameter) reads; empty when it iterates a bound list.
std::string forEachCollection(const Json &step)
{
    const Json &parameters = jsonMember(step, "parameters");
    if (!parameters.is_array() || parameters.empty() || !parameters.front().is_object())
        return {};
    return trimmedText(jsonText(jsonMember(parameters.front(), "collection")));
}

// The collections whose open record form an invoice reads: each binding of
// its configuration to a collection's form field, in order, once.
void collectFormFieldCollections(const Json &value, OrderedSet &out, int depth = 0)
{
    if (depth > 256)
        return;
    if (value.is_object()) {
        if (const Json &origin = jsonMember(value, "source"); origin.is_object() &&
            jsonString(origin, "type") == "collection" && jsonString(origin, "aggregate") == "formField") {
            if (const std::string name = trimmedText(jsonString(origin, "collection")); !name.empty())
                out.add(name);
        }
        for (const auto &item : value)
            if (item.is_structured())
                collectFormFieldCollections(item, out, depth + 1);
    } else if (value.is_array()) {
        for (const auto &item : value)
            collectFormFieldCollections(item, out, depth + 1);
    }
}

std::vector<std::string> invoiceFormFieldCollections(const Json &step)
{
    OrderedSet names;
    collectFormFieldCollections(jsonMember(step, "config"), names);
    return names.items();
}

struct ImportCollector {
    VykProject &project;
    std::string package;
    OrderedSet entries;
    OrderedSet hidden;

    std::string app(const std::string &path) const { return "package:" + package + "/" + path; }

    void customComponentFile(const std::string &name)
    {
        entries.add(app("ui/common/" + toSnakeCaseName(name) + ".dart"));
        if (isMaterialWidgetName(name))
            hidden.add(name);
    }

    void collectionModel(const std::string &collection)
    {
        if (auto entry = PackageAnalyzer::collectionModelImport(project, collection))
            entries.add(*entry);
    }

    const DataCollectionRecord *collectionNamed(const std::string &name) const
    {
        for (const auto &c : project.dataCollections)
            if (c && c->collectionName() == name)
                return c.get();
        return nullptr;
    }

    void collectionHelper(const std::string &collection)
    {
        const DataCollectionRecord *record = collectionNamed(collection);
        if (!record)
            return;
        if (record->isSheets()) {
            entries.add(app("sheets/sheets_action_helpers.dart"));
            return;
        }
        const Json &source = jsonMember(record->json, "source");
        const std::string type = source.is_object() ? jsonString(source, "type", "local") : "local";
        if (type == "local")
            entries.add(app("data/local/local_action_helpers.dart"));
        else if (type == "firestore" || type == "firebase")
            entries.add(app("data/firestore/firestore_action_helpers.dart"));
        else if (type == "supabase")
            entries.add(app("data/supabase/supabase_action_helpers.dart"));
    }

    Screen *screenWithId(const std::string &id) const { return project.screenById(id); }

    // The imports the actions need; true when one has shared code.
    bool actionImports(const std::vector<ActionModel> &actions, std::set<std::string> &events)
    {
        bool common = false;
        visitAllActions(actions, [&](const ActionModel &action) {
            const std::string type = canonicalActionType(action);
            const Json &doc = action.document();
            if (const ActionExportCodeConfig *config = ActionExportCodeConfig::of(action)) {
                for (const std::string &uri : config->imports)
                    entries.add(uri);
                if (!trimmedText(config->commonImplementationCode).empty())
                    common = true;
            }
            if (type == "trigger_event") {
                const std::string id = jsonString(doc, "eventId");
                if (events.insert(id).second)
                    common = actionImports(eventActions(project, id), events) || common;
            } else if (isAuthActionType(type)) {
                entries.add(app("common/auth_runtime.dart"));
            } else if (type == "attempt") {
                entries.add(app("common/flow_outcome.dart"));
            } else if (type == "data_source" || type == "record_mutation") {
                const std::string collection = trimmedText(jsonString(doc, "collection"));
                collectionModel(collection);
                collectionHelper(collection);
            } else if (type == "for_each") {
                // Only the records' model: a For Each reads rows already loaded.
                collectionModel(forEachCollection(doc));
            } else if (type == "set_related_records") {
                if (RelationshipCatalog::byId(&project, jsonText(jsonMember(doc, "relationship"))))
                    entries.add(app("data/relationships.dart"));
            } else if (type == "scan_barcode") {
                entries.add(app("barcode/barcode_scanner_runtime.dart"));
            } else if (type == "show_invoice_dialog") {
                entries.add(app("invoice/invoice_runtime.dart"));
                for (const std::string &collection : invoiceFormFieldCollections(doc))
                    collectionModel(collection);
            } else if (type == "new_page_in_stack" || type == "replace_current_page_in_stack") {
                if (Screen *target = screenWithId(jsonString(doc, "name")))
                    entries.add(target->importUri());
            } else if (type == "show_custom_dialog_in_stack" || type == "show_bottom_sheet_in_stack") {
                const std::string id = jsonString(doc, "name");
                bool custom = false;
                for (const Json &component : customComponentDocuments(project)) {
                    if (jsonString(component, "id") == id) {
                        customComponentFile(customComponentName(component));
                        custom = true;
                        break;
                    }
                }
                if (!custom)
                    if (Screen *target = screenWithId(id))
                        entries.add(target->importUri());
            }
            return false;
        });
        return common;
    }

    void actionListImports(const std::vector<ActionModel> &actions)
    {
        std::set<std::string> events;
        if (actionImports(actions, events))
            entries.add(app("common/methods.dart"));
    }

    void tree(Component *root)
    {
        root->forEach([&](const ComponentPtr &component) {
            PackageAnalyzer::ComponentImports kind;
            if (const auto &hook = PackageAnalyzer::componentImportsHook())
                kind = hook(*component);
            if (auto *custom = dynamic_cast<CustomComponent *>(component.get())) {
                customComponentFile(custom->name);
            } else if (kind.screenId) {
                if (Screen *shown = screenWithId(*kind.screenId))
                    entries.add(shown->importUri());
            } else if (dynamic_cast<CMaterialApp *>(component.get())) {
                for (const auto &page : project.screens)
                    if (page)
                        entries.add(page->importUri());
            } else if (kind.painterFileName) {
                entries.add(app("common/painters/" + *kind.painterFileName + ".dart"));
            } else if (kind.importName) {
                entries.add(app("common/widgets/" + *kind.importName + ".dart"));
            }
            for (const std::string &entry : kind.exportImports)
                entries.add(entry);
            // A data loader reading a collection needs that collection's model.
            if (!component->parameters.empty())
                if (auto *loader = dynamic_cast<const DataLoaderFutureParameter *>(component->parameters.front().get());
                    loader && loader->mode == DataLoaderFutureMode::dataCollection)
                    collectionModel(trimmedText(loader->collection));
            for (const std::string &collection : kind.repeatedRecordCollections)
                collectionModel(collection);
            for (const auto &binder : component->dataBinders) {
                if (auto *field = dynamic_cast<const CollectionFieldBinder *>(binder.get())) {
                    collectionModel(trimmedText(field->collection()));
                    break;
                }
            }
            for (const std::string &collection : kind.callbackRecordCollections)
                collectionModel(collection);
            if (Clickable *clickable = component->clickable())
                if (!clickable->actionList().empty())
                    actionListImports(clickable->actionList());
            for (const ParameterPtr &parameter : component->parameters) {
                if (!parameter)
                    continue;
                parameter->forEach([&](Parameter &p) {
                    if (CommonParam *common = p.commonParam())
                        entries.add(app("common/" + common->fileName() + ".dart"));
                    return false;
                });
            }
            return false;
        });
    }
};

} // namespace

bool RelationshipExportGenerator::isNeeded(const VykProject &project)
{
    for (const Json &entry : project.dataRelationships)
        if (auto relationship = CollectionRelationship::fromJson(entry);
            relationship && RelationshipCatalog::issuesOf(project, *relationship).empty())
            return true;
    return false;
}

namespace {
const std::vector<std::string> &fixedAddedWidgetKeys()
{
    static const std::vector<std::string> keys = {
        "dashed_line",          "data_loader",          "sheet_collection_loader_binding", "animated_dialog",
        "material_alert_dialog", "date_time_picker_tile", "searchable_dropdown",            "vyk_data_table",
        "vyk_date_range_field", "vyk_tag_picker",        "vyk_quantity_stepper",           "vyk_stepper",
        "vyk_reorderable_list", "vyk_rating_input",      "vyk_calendar_view",              "vyk_tree_view",
        "vyk_choice_chips",     "vyk_carousel",
    };
    return keys;
}

std::vector<std::pair<std::string, std::string>> fixedAddedWidgets()
{
    std::vector<std::pair<std::string, std::string>> table;
    for (const std::string &key : fixedAddedWidgetKeys())
        table.emplace_back(key, std::string());
    return table;
}
} // namespace

std::vector<std::pair<std::string, std::string>> &CodeExporter::addedWidgets()
{
    static std::vector<std::pair<std::string, std::string>> registry = fixedAddedWidgets();
    return registry;
}

void CodeExporter::resetAddedWidgets()
{
    addedWidgets() = fixedAddedWidgets();
}

void CodeExporter::addWidget(const std::string &key, const std::string &text)
{
    for (auto &[existing, existingText] : addedWidgets())
        if (existing == key) {
            existingText = text;
            return;
        }
    addedWidgets().emplace_back(key, text);
}

std::function<PackageAnalyzer::ComponentImports(const Component &)> &PackageAnalyzer::componentImportsHook()
{
    static std::function<ComponentImports(const Component &)> hook;
    return hook;
}

std::string PackageAnalyzer::importDirective(const std::string &entry)
{
    const size_t blank = entry.find(' ');
    if (blank == std::string::npos)
        return "import '" + entry + "';";
    return "import '" + entry.substr(0, blank) + "' " + trimmedText(entry.substr(blank + 1)) + ";";
}

std::optional<std::string> PackageAnalyzer::collectionModelImport(const VykProject &project,
                                                                  const std::string &collection)
{
    if (collection.empty())
        return std::nullopt;
    for (const auto &c : project.dataCollections) {
        if (!c || c->collectionName() != collection)
            continue;
        if (jsonArray(c->json, "columns").empty())
            return std::nullopt;
        return "package:" + project.packageName() + "/" + (c->isSheets() ? "sheets/models" : "data/collection_models") +
               "/" + toSnakeCaseName(collection) + "_model.dart";
    }
    return std::nullopt;
}

std::string PackageAnalyzer::getPackages(VykProject &project, Component *root, const std::optional<std::string> &code)
{
    return getPackages(project, root, code, Options());
}

std::string PackageAnalyzer::getPackages(VykProject &project, Component *root, const std::optional<std::string> &code,
                                         const Options &options)
{
    ImportCollector c{project, project.packageName(), {}, {}};
    if (AuthExportGenerator::needed(project))
        c.entries.add(c.app("common/auth_runtime.dart"));
    if (!options.boundCollection.empty())
        c.collectionModel(options.boundCollection);
    for (const std::string &collection : options.recordCollections)
        c.collectionModel(collection);
    if (!options.additionalActions.empty())
        c.actionListImports(options.additionalActions);
    if (root)
        c.tree(root);
    if (code)
        c.entries.add(c.app("data/apis.dart"));
    c.entries.add(c.app("common/extensions.dart"));
    c.entries.add(c.app("common/methods.dart"));
    if (RelationshipExportGenerator::isNeeded(project))
        c.entries.add(c.app("data/relationships.dart"));
    for (const Json &component : customComponentDocuments(project))
        c.customComponentFile(customComponentName(component));

    std::string out = "import 'package:flutter/material.dart'";
    if (!c.hidden.items().empty())
        out += " hide " + joined(c.hidden.items(), ",");
    out += ";\n    import 'package:google_fonts/google_fonts.dart';\n    import 'package:intl/intl.dart';\n    import "
           "'dart:convert';\n    ";
    for (const auto &model : project.models)
        if (model && !model->name.empty())
            out += "import '" + c.app("data/models/" + toSnakeCaseName(model->name) + ".dart") + "';";
    out += "\n    import 'package:flutter_animate/flutter_animate.dart';\n    import '" + c.app("common/ionicons.dart") +
           "';\n    ";
    if (project.settings.firebaseEnabled() && project.settings.firebaseConnect())
        out += "import '" + c.app("common/firebase_lib.dart") + "';\n    ";
    out += "import 'dart:math';\n    import '" + c.app("dependency/dependency.dart") + "';\n    import '" +
           c.app("main.dart") + "';\n    ";
    for (const auto &[key, text] : CodeExporter::addedWidgets())
        out += "import '" + c.app("common/widgets/" + key + ".dart") + "';\n";
    out += "\n";
    std::vector<std::string> directives;
    for (const std::string &entry : c.entries.items())
        directives.push_back(importDirective(entry));
    return out + joined(directives, "\n");
}

// ---- state references

namespace {

bool isIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isIdentifierPart(char c)
{
    return isIdentifierStart(c) || (c >= '0' && c <= '9');
}

std::string rewriteNamespace(const std::string &text, const std::string &ns,
                             const std::function<std::optional<std::string>(const std::string &)> &replace,
                             const std::set<std::string> &nullAware = {})
{
    const std::string marker = ns + ".";
    std::string out;
    size_t copied = 0;
    size_t at = text.find(marker);
    while (at != std::string::npos) {
        const size_t memberStart = at + marker.size();
        const bool boundary = at == 0 || (!isIdentifierPart(text[at - 1]) && text[at - 1] != '.');
        if (!boundary || memberStart >= text.size() || !isIdentifierStart(text[memberStart])) {
            at = text.find(marker, at + 1);
            continue;
        }
        size_t memberEnd = memberStart;
        while (memberEnd < text.size() && isIdentifierPart(text[memberEnd]))
            ++memberEnd;
        const std::string member = text.substr(memberStart, memberEnd - memberStart);
        if (std::optional<std::string> replacement = replace(member)) {
            out += text.substr(copied, at - copied) + *replacement;
            if (nullAware.count(member) && memberEnd + 1 < text.size() && text[memberEnd] == '.' &&
                isIdentifierStart(text[memberEnd + 1]))
                out += "?";
            copied = memberEnd;
        }
        at = text.find(marker, memberEnd);
    }
    if (copied == 0)
        return text;
    return out + text.substr(copied);
}

} // namespace

std::string StateExportRewriter::rewrite(const std::string &text, const VykProject &project)
{
    if (project.appState.empty())
        return text;
    return rewriteNamespace(text, "appState", [&](const std::string &member) -> std::optional<std::string> {
        if (project.appState.contains(member))
            return "AppState.instance." + member;
        return std::nullopt;
    });
}

std::string StateExportRewriter::rewritePageState(const std::string &text, const StateMap &states)
{
    if (states.empty())
        return text;
    std::set<std::string> records;
    for (const auto &[name, state] : states)
        if (state && state->recordCollection)
            records.insert(name);
    return rewriteNamespace(
        text, "pageState",
        [&](const std::string &member) -> std::optional<std::string> {
            if (states.contains(member))
                return member;
            return std::nullopt;
        },
        records);
}

std::string StateExportRewriter::rewriteComponentState(const std::string &text, const std::set<std::string> &names)
{
    if (names.empty())
        return text;
    return rewriteNamespace(text, "state", [&](const std::string &member) -> std::optional<std::string> {
        if (names.count(member))
            return member;
        return std::nullopt;
    });
}

std::string StateExportRewriter::rewritePageParameters(const std::string &text,
                                                       const NamedMap<PageParameterModel> &parameters)
{
    if (parameters.empty())
        return text;
    auto replace = [&](const std::string &member) -> std::optional<std::string> {
        if (parameters.contains(member))
            return "widget." + member;
        return std::nullopt;
    };
    return rewriteNamespace(rewriteNamespace(text, "params", replace), "pageParams", replace);
}

std::string StateExportRewriter::rewriteActionOutputs(const std::string &text)
{
    return rewriteNamespace(text, "actionOutputs", [](const std::string &member) -> std::optional<std::string> {
        return member;
    });
}

std::string StateExportRewriter::rewriteAll(const std::string &text, const VykProject *project,
                                            const StateMap *pageStates, const std::set<std::string> *componentStates,
                                            const NamedMap<PageParameterModel> *pageParameters)
{
    std::string out = project ? rewrite(text, *project) : text;
    if (pageStates)
        out = rewritePageState(out, *pageStates);
    if (componentStates)
        out = rewriteComponentState(out, *componentStates);
    if (pageParameters)
        out = rewritePageParameters(out, *pageParameters);
    return rewriteActionOutputs(out);
}

std::string StateExportRewriter::rewriteWidgetArguments(const std::string &text, const std::set<std::string> &names)
{
    std::set<std::string> wanted;
    for (const std::string &n : names)
        if (!n.empty())
            wanted.insert(n);
    if (wanted.empty() || text.empty())
        return text;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (!isIdentifierStart(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && isIdentifierPart(text[end]))
            ++end;
        const std::string identifier = text.substr(i, end - i);
        if (wanted.count(identifier) && !(i > 0 && text[i - 1] == '.'))
            out += "widget." + identifier;
        else
            out += identifier;
        i = end;
    }
    return out;
}

// ---- the shell

std::string exportProjectId(const VykProject &project)
{
    if (project.publishIdOverride)
        return *project.publishIdOverride;
    if (project.sanitizedFrom)
        return exportProjectId(*project.sanitizedFrom);
    return project.id;
}

std::set<std::string> calledEventIds(VykProject &project)
{
    std::set<std::string> ids;
    std::vector<std::vector<ActionModel>> work;
    auto visit = [&](const std::vector<ActionModel> &actions) {
        ActionModel::visitAll(actions, [&](const ActionModel &action) {
            if (!TriggerEventAction::is(action))
                return false;
            const std::string id = TriggerEventAction::eventId(action);
            if (!ids.insert(id).second)
                return false;
            bool found = false;
            std::vector<ActionModel> called = eventActions(project, id, &found);
            if (found)
                work.push_back(std::move(called));
            return false;
        });
    };
    // 2. The action lists of the project's trees and page-load lists.
    project.visitActionSurfaces([&](std::vector<ActionModel> &actions, const std::string &, Component *) { visit(actions); },
                                false);
    // 3, 4. Then the called events, each once.
    while (!work.empty()) {
        std::vector<ActionModel> next = std::move(work.back());
        work.pop_back();
        visit(next);
    }
    return ids;
}

const std::string &projectExtensionsCode()
{
    // Number design-size getters, a null-tolerant date format and the
    // helpers that exported bindings call.
    static const std::string text = R"dart(    import 'package:intl/intl.dart';
    import '../main.dart';
extension MyNum on num {
  double get w => dw*toDouble();
  double get h => dh*toDouble();
}

/// Formats a bound date that may be null or ISO text (optional or
/// string-backed collection columns); unparseable text is shown as-is.
extension DateFormatOrEmpty on DateFormat {
  String formatOrEmpty(Object? value) {
    final date = value is DateTime ? value : DateTime.tryParse(value?.toString().trim() ?? '');
    if (date == null) return value?.toString() ?? '';
    return format(date);
  }
}

/// The value, or [fallback] only when the value is null (Brevane
/// "Default if null"). T stays nullable when the fallback is nullable.
T bvDefaultIfNull<T>(T? value, T Function() fallback) => value ?? fallback();

/// The item at [position] of [list], or null when [list] is null or has no
/// such position (Brevane "Get item at position").
T? bvListItemAt<T>(List<T>? list, int position) =>
    list != null && position >= 0 && position < list.length ? list[position] : null;

/// The value [map] stores under [key], or null when [map] is null or has no
/// such key (Brevane "Get value by key").
V? bvMapValueOf<K, V>(Map<K, V>? map, Object? key) => map == null ? null : map[key];

/// [read] of [value], or null while [value] is null (Brevane field read
/// of a value that can be empty).
R? bvReadIfPresent<T extends Object, R>(T? value, R Function(T value) read) => value == null ? null : read(value);

/// The keys / values of [map] as a List, in entry order; empty while [map]
/// is null (Brevane "Keys" / "Values").
List<K> bvMapKeys<K, V>(Map<K, V>? map) => map == null ? <K>[] : map.keys.toList();
List<V> bvMapValues<K, V>(Map<K, V>? map) => map == null ? <V>[] : map.values.toList();

/// Whether [map] stores a value under [key] (Brevane "Has key").
bool bvMapHasKey<K, V>(Map<K, V>? map, Object? key) => map != null && map.containsKey(key);

/// The items of [list] as one text (Brevane "Join as text").
String bvListJoin<T>(List<T>? list, String separator) => list == null ? '' : list.join(separator);

int _bvCount(int count, int length) => count < 0 ? 0 : (count > length ? length : count);

/// The first [count] items of [list] / the items after them, as a new List
/// (Brevane "Take first items" / "Skip first items"). Never throws.
List<T> bvListTake<T>(List<T>? list, int count) =>
    list == null ? <T>[] : list.sublist(0, _bvCount(count, list.length));
List<T> bvListSkip<T>(List<T>? list, int count) => list == null ? <T>[] : list.sublist(_bvCount(count, list.length));

/// The items of [list] without repeats, first occurrence kept (Brevane
/// "Remove repeats").
List<T> bvListDistinct<T>(List<T>? list) => list == null ? <T>[] : <T>{...list}.toList();

/// The smaller / larger of two numbers (Brevane "Smaller of" /
/// "Larger of"). The first wins when they are equal.
T bvMin<T extends num>(T a, T b) => b < a ? b : a;
T bvMax<T extends num>(T a, T b) => b > a ? b : a;

/// [value] with exactly [decimals] digits after the point (Brevane
/// "Format number").
String bvFormatNumber(num value, int decimals) =>
    value.toStringAsFixed(decimals < 0 ? 0 : (decimals > 20 ? 20 : decimals));

/// The pieces of [text] between each [separator] (Brevane "Split text").
List<String> bvTextSplit(String text, String separator) => text.split(separator);

/// [text] with every [from] replaced by [to] (Brevane "Replace text").
String bvTextReplace(String text, String from, String to) => text.replaceAll(from, to);
)dart";
    return text;
}

namespace {

// Namespaces the interpreter injects; variables of these names are never
// declared in the entry file.
const std::set<std::string> &reservedNames()
{
    static const std::set<std::string> names = {"appState", "pageState", "state",  "context",
                                                "widget",   "params",    "pageParams", "actionOutputs"};
    return names;
}

// The stored variables of the system scope, device size first.
std::vector<std::shared_ptr<VykVariable>> systemVariables(std::set<std::string> &names)
{
    std::vector<std::shared_ptr<VykVariable>> out;
    std::shared_ptr<Processor> system = systemScope();
    std::vector<std::string> ordered;
    for (const auto &[name, variable] : system->variables)
        if (variable && variable->isVariableModel() && !reservedNames().count(name))
            ordered.push_back(name);
    std::sort(ordered.begin(), ordered.end(), [](const std::string &a, const std::string &b) {
        auto rank = [](const std::string &n) { return n == "dw" ? 0 : n == "dh" ? 1 : 2; };
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    for (const std::string &name : ordered) {
        out.push_back(system->variables.at(name));
        names.insert(name);
    }
    return out;
}

// The Dart code of the interpreter's predefined functions that the
// exported app needs (res, ifElse and the random helpers).
const std::string &predefinedFunctionsDartCode()
{
    static const std::string code = R"dart(dynamic res(dynamic large,dynamic medium,[dynamic small]){
  if (dw > tabletWidthLimit) {
    return large;
  }
  if (dw > phoneWidthLimit || small == null) {
    return medium;
  }
  return small;
  }
  double? ifElse(bool expression,double ifTrue,[double? elseTrue]){
  return expression ? ifTrue : elseTrue;
  }
  int randInt(int? max){
  return Random.secure().nextInt(max ?? 100);
  }
  double randDouble(){
  return Random.secure().nextDouble();
  }
  bool randBool(){
  return Random.secure().nextBool();
  }
  String randUuid(){
  final random = Random.secure();
  final bytes = List<int>.generate(16, (_) => random.nextInt(256));
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  final hex = bytes.map((b) => b.toRadixString(16).padLeft(2, '0')).join();
  return '${hex.substring(0, 8)}-${hex.substring(8, 12)}-${hex.substring(12, 16)}-${hex.substring(16, 20)}-${hex.substring(20)}';
  }
  String randColor(){
  final colors = Colors.primaries;
  return '#' + colors[Random().nextInt(colors.length)].value.toRadixString(16);
  }
  )dart";
    return code;
}

// The factory of a custom component in the exported `CustomWidgets`.
std::string widgetFactoryDeclaration(const CustomComponent &component)
{
    std::vector<std::string> declarations, forwards;
    for (const auto &argument : component.declaredArguments()) {
        declarations.push_back(CustomComponent::argumentParameterDeclaration(*argument));
        forwards.push_back(argument->name + ": " + argument->name);
    }
    const std::string list = declarations.empty() ? std::string() : "{" + joined(declarations, ", ") + "}";
    return "Widget " + component.getVariableName() + "(" + list + ") => " + component.getClassName() + "(" +
           joined(forwards, ", ") + ");";
}

// The main function's end, where the start statement goes. An arrow body
// becomes a block so that a statement can follow its expression.
size_t mainInsertionPoint(std::string &code)
{
    const dart_syntax::DartCodeModel model = dart_syntax::parseDartModel(code);
    for (const dart_syntax::DartFunctionModel &function : model.functions) {
        if (function.name != "main")
            continue;
        if (function.endIndex < code.size() && code[function.endIndex] == '}')
            return function.endIndex;
        const size_t close = code.find(')', function.startIndex);
        const size_t arrow = close == std::string::npos ? close : code.find("=>", close);
        if (arrow == std::string::npos || arrow > function.endIndex || function.endIndex >= code.size())
            return std::min(function.endIndex, code.size());
        const std::string expression = trimmedText(code.substr(arrow + 2, function.endIndex - arrow - 2));
        const std::string block = "{\n  " + expression + ";\n}";
        code.replace(arrow, function.endIndex + 1 - arrow, block);
        return arrow + block.size() - 1;
    }
    code += "      void main(){\n      }\n      ";
    return code.rfind('}');
}

} // namespace

std::string VykEngine::vykToDart(const std::string &code)
{
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t open = code.find("{{", at);
        if (open == std::string::npos)
            break;
        const size_t close = code.find("}}", open + 2);
        if (close == std::string::npos)
            return {};
        out += code.substr(at, open - at) + "${" + code.substr(open + 2, close - open - 2) + "}";
        at = close + 2;
    }
    out += code.substr(at);
    return "\n" + out + "\n";
}

std::string projectEntryCode(VykProject &project)
{
    // 1-2. The project's code, and where in its main the start goes.
    std::string code = VykEngine::vykToDart(project.actionCode);
    const size_t insertion = mainInsertionPoint(code);
    // 3.
    Screen *page = project.mainScreen;
    if (!page) {
        debugPrint("Configure Main-Screen to Specify entrypoint of Project!!");
        return {};
    }
    // 4.
    const bool pageBringsApp = dynamic_cast<const CMaterialApp *>(page->rootComponent().get()) != nullptr;
    const bool themeController = SetDarkModeAction::usesExportedThemeController(project);
    std::string appArguments;
    if (auto *app = dynamic_cast<CMaterialApp *>(project.rootComponent().get()))
        appArguments = app->generateParametersCode(&project);
    const std::string entry = PageTargetExport::entryPageExpression(*page);

    // 5.
    std::vector<std::string> pageImports;
    if (!pageBringsApp) {
        for (const auto &screen : project.screens)
            if (screen)
                pageImports.push_back("import '" + screen->importUri() + "';");
    }
    std::set<std::string> systemNames;
    std::vector<std::string> systemDeclarations;
    for (const auto &variable : systemVariables(systemNames))
        systemDeclarations.push_back(variable->dartDeclarationCode());
    // The exported app assigns the device size; declare it even when the
    // system scope was filled without its stored models.
    for (const char *name : {"dh", "dw"}) {
        if (!systemNames.count(name)) {
            systemDeclarations.insert(systemDeclarations.begin(), std::string("late double ") + name + ";");
            systemNames.insert(name);
        }
    }
    std::vector<std::string> projectVariables;
    for (const auto &[name, variable] : project.variables) {
        if (!variable || !variable->uiAttached || reservedNames().count(name) || systemNames.count(name))
            continue;
        projectVariables.push_back(variable->dartDeclarationCode());
    }
    const std::string header = PackageAnalyzer::getPackages(project, nullptr, project.actionCode) +
                               "\n      import '" + page->importUri() + "';\n      " + joined(pageImports, "\n") +
                               "\n\n      " + joined(systemDeclarations, "\n") + "\n      " +
                               joined(projectVariables, "\n") + "\n      \n";

    std::string start;
    if (themeController)
        start = "appThemeMode.value = " + SetDarkModeAction::exportedInitialThemeMode(project) + ";\n";
    if (pageBringsApp) {
        start += "runApp(" + entry + ",);";
    } else {
        if (themeController) {
            static const std::regex themeMode(R"(themeMode\s*:\s*[^,]+,)");
            if (std::regex_search(appArguments, themeMode))
                appArguments = std::regex_replace(appArguments, themeMode, "themeMode: themeMode,",
                                                  std::regex_constants::format_first_only);
            else
                appArguments += "themeMode: themeMode,";
        }
        start += "runApp(";
        if (themeController)
            start += "ValueListenableBuilder<ThemeMode>(valueListenable: appThemeMode, builder: (context, themeMode, "
                     "child) => ";
        start += "MaterialApp(" + appArguments + "home:" + entry + "," + AppConfigCode::generateMaterialCode(project) +
                 ")";
        if (themeController)
            start += ")";
        start += ",);";
    }
    return header + code.substr(0, insertion) + "\n" + start + code.substr(insertion);
}

std::string projectDependencyCode(VykProject &project)
{
    const std::string package = project.packageName();
    const bool signIn = AuthExportGenerator::needed(project);
    const std::string mark = signIn ? "AuthRuntime.markExplicitNavigation();" : "";

    std::string out = "    " + PackageAnalyzer::getPackages(project, nullptr, project.actionCode) +
                      "\n    import 'package:flutter/material.dart' as material;\n    ";
    std::vector<std::string> pageImports, routes, builders, widgets;
    for (const auto &page : project.screens) {
        if (!page)
            continue;
        pageImports.push_back("import '" + page->importUri() + "';");
        routes.push_back(PageTargetExport::routeDeclaration(*page));
        builders.push_back(PageTargetExport::builderDeclaration(*page));
    }
    for (const Json &document : customComponentDocuments(project)) {
        try {
            std::shared_ptr<CustomComponent> component = CustomComponent::fromJson(document);
            widgets.push_back(widgetFactoryDeclaration(*component));
        } catch (const AppException &e) {
            // An unreadable component document has no file to build either.
            debugPrint(std::string("Custom widget factory skipped: ") + e.what());
        }
    }
    out += joined(pageImports, "\n");
    out += "\n    export 'package:" + package + "/common/app_navigator.dart';\n\n    ";
    out += R"dart(final refreshNotifiers = <String,RefreshNotifier>{};

class RefreshNotifier extends ChangeNotifier {
  void refresh() {
    notifyListeners();
  }
}

class Refresher extends StatelessWidget {
  final Widget Function() builder;
  final String id;
  Refresher(this.id, this.builder, {Key? key}) : super(key: key){
    refreshNotifiers[id]=RefreshNotifier();
  }

  @override
  Widget build(BuildContext context) {
    return AnimatedBuilder(
      animation: refreshNotifiers[id]!,
      builder: (context, child) {
        return builder();
      },
    );
  }
}

void refresh(String id) {
  refreshNotifiers[id]!.refresh();
}

    dynamic lookUp(String id) {
  final state=(GlobalObjectKey(id).currentState!);
  if(state is State<TextField>){
    return (((state as dynamic).editableTextKey as GlobalKey).currentWidget as EditableText).controller;
  }
  return ;
}
)dart";
    out += "   /// Route identifiers: one `String` per screen, the same values Run/Preview\n"
           "   /// expose as `App.pages`.\n"
           "   class Pages{\n   " +
           joined(routes, "\n") +
           "\n   }\n"
           "   /// Typed page Widgets: one factory per screen taking its Page Parameters.\n"
           "   class PageBuilders{\n   " +
           joined(builders, "\n") +
           "\n   }\n"
           "   class CustomWidgets{\n   " +
           joined(widgets, "\n") + "\n   }\n";
    out += R"dart(   abstract class VykNavigator {
      static bool canPop(BuildContext context) {
        return material.Navigator.canPop(context);
      }
     static Future<dynamic> push(BuildContext context, dynamic route, [arguments]) {
       )dart" + mark + R"dart(
       if (route is String) {
         return material.Navigator.pushNamed(context, route, arguments: arguments);
       } else {
         return material.Navigator.push(context, material.MaterialPageRoute(builder: (context) => route as Widget, settings: material.RouteSettings(arguments: arguments)));
       }
     }
     static Future<dynamic> pushReplacement(BuildContext context, dynamic route, [arguments]) {
       )dart" + mark + R"dart(
       if (route is String) {
         return material.Navigator.pushReplacementNamed(context, route, arguments: arguments);
       } else {
         return material.Navigator.pushReplacement(context, material.MaterialPageRoute(builder: (context) => route as Widget, settings: material.RouteSettings(arguments: arguments)));
       }
     }
     /// Typed page navigation used by generated actions: [page] is always a
     /// Widget, [name] the page's route identifier when it has one.
     static Future<dynamic> pushPage(BuildContext context, String? name, material.Widget page, [Object? arguments]) {
       )dart" + mark + R"dart(
       return material.Navigator.push(context, material.MaterialPageRoute(builder: (context) => page, settings: material.RouteSettings(name: name, arguments: arguments)));
     }
     static Future<dynamic> replacePage(BuildContext context, String? name, material.Widget page, [Object? arguments]) {
       )dart" + mark + R"dart(
       return material.Navigator.pushReplacement(context, material.MaterialPageRoute(builder: (context) => page, settings: material.RouteSettings(name: name, arguments: arguments)));
     }
    static void pop(BuildContext context, [result]) {
    material.Navigator.pop(context, result);
  }
   }
)dart";
    const bool firestore = project.settings.firebaseEnabled() && project.settings.firebaseConnect().has_value();
    out += R"dart(   abstract class App
   {
   static final Pages pages=Pages();
   static final PageBuilders pageBuilders=PageBuilders();
   static final CustomWidgets widgets=CustomWidgets();

  static Future<dynamic> push(BuildContext context, dynamic route, [arguments]) {
    return VykNavigator.push(context, route, arguments);
  }
  static Future<dynamic> pushReplacement(BuildContext context, dynamic route, [arguments]) {
    return VykNavigator.pushReplacement(context, route, arguments);
  }
  static Future<dynamic> pushPage(BuildContext context, String? name, Widget page, [Object? arguments]) {
    return VykNavigator.pushPage(context, name, page, arguments);
  }
  static Future<dynamic> replacePage(BuildContext context, String? name, Widget page, [Object? arguments]) {
    return VykNavigator.replacePage(context, name, page, arguments);
  }
  static void pop(BuildContext context, [result]) {
    VykNavigator.pop(context, result);
  }

  static void refresh(BuildContext context) {
    // A continuation can outlive the widget that started it.
    if (context is Element && context.mounted) {
      context.visitAncestorElements((element) {
        if (element is StatefulElement) {
          element.markNeedsBuild();
        }
        return true;
      });
    }
  }

  static dynamic arguments(BuildContext context) => ModalRoute.of(context)?.settings.arguments;

  static void dialog(BuildContext context, Widget widget) {
    showDialog(
      context: context,
      builder: (context) => widget,
    );
  }

  static void showBottomSheet(BuildContext context, Widget widget) {
    material.showBottomSheet(
      context: context,
      builder: (context) => widget,
    );
  }

  static void showSnackbar(BuildContext context,String content,Duration duration){
     ScaffoldMessenger.maybeOf(context)!
      .showSnackBar(SnackBar(
    content: Text(
      content,
      style: const TextStyle(fontSize:14, color: Colors.white),
      textAlign: TextAlign.center,
    ),
    // backgroundColor: Colors.grey,
    duration:duration,
  ));
    }

  static void showLoading(BuildContext context) {
    showDialog(
      context: context,
      barrierDismissible: false,
      builder: (context) => const material.Center(child: material.CircularProgressIndicator()),
    );
  }

  static void hideLoading(BuildContext context) {
    material.Navigator.pop(context);
  }


  static Future<void> showAlertDialog(BuildContext context,
      {title,
      subtitle,
      positive,
      negative,
      VoidCallback? positiveCallback,
      VoidCallback? negativeCallback,
      bool dismissible = false}) async {
    await AnimatedDialog.show(
        context,
        MaterialAlertDialog(
          title: title,
          subtitle: subtitle,
          positiveButtonText: positive,
          negativeButtonText: negative,
          onPositiveTap: positiveCallback,
          onNegativeTap: negativeCallback,
        ),
        key: title,
        dismissible: dismissible,
        rootNavigator: true);
  }

    static Future<DateTime?> showDatePicker(BuildContext context,
      {required DateTime initialDate, required DateTime firstDate, required DateTime lastDate}) async {
    return await material.showDatePicker(context: context, initialDate: initialDate, firstDate: firstDate, lastDate: lastDate);
  }

  static Future<TimeOfDay?> showTimePicker(BuildContext context, {required TimeOfDay initialTime}) async {
    return await material.showTimePicker(context: context, initialTime: initialTime);
  }

    static Apis get apis => myApis;

    )dart" + std::string(firestore ? "static FirebaseFirestore get firestore => FirebaseFirestore.instance;" : "") +
           R"dart(
  /// Context of the application navigator: the MaterialApp's `navigatorKey`.
  static BuildContext get _navigatorContext =>
      appNavigatorKey.currentContext ??
      (throw StateError('appNavigatorKey is not mounted: the MaterialApp must use navigatorKey: appNavigatorKey.'));
  static ThemeData get theme => Theme.of(_navigatorContext);
  static ThemeMode get themeMode => theme.brightness == Brightness.dark ? ThemeMode.dark : ThemeMode.light;

   }
)dart";
    out += predefinedFunctionsDartCode();
    out += R"dart(
Color hexToColor(String hexString) {
  if (hexString.length < 7) {
    return Colors.black;
  }
  final buffer = StringBuffer();
  if (hexString.length == 6 || hexString.length == 7) buffer.write('ff');
  buffer.write(hexString.replaceFirst('#', ''));
  final colorInt = int.parse(buffer.toString(), radix: 16);
  return Color(colorInt);
}

void openDrawer(BuildContext context) {
  Scaffold.of(context).openDrawer();
}

void closeDrawer(BuildContext context) {
  Scaffold.of(context).closeDrawer();
}
void openEndDrawer(BuildContext context) {
  Scaffold.of(context).openEndDrawer();
}

void closeEndDrawer(BuildContext context) {
  Scaffold.of(context).closeEndDrawer();
}
)dart";
    return out;
}

std::string projectCommonMethods(VykProject &project)
{
    // Common functions in a fixed order: their table is unordered.
    std::vector<std::pair<std::string, std::shared_ptr<VykFunction>>> common(Processor::commonFunctions().begin(),
                                                                              Processor::commonFunctions().end());
    std::sort(common.begin(), common.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    OrderedSet imports, implementations;
    for (const auto &[name, function] : common)
        if (function && function->exportConfig)
            for (const std::string &uri : function->exportConfig->imports)
                imports.add("import '" + uri + "';");

    auto visit = [&](const std::vector<ActionModel> &actions) {
        visitAllActions(actions, [&](const ActionModel &action) {
            if (const ActionExportCodeConfig *config = ActionExportCodeConfig::of(action)) {
                for (const std::string &uri : config->imports)
                    imports.add("import '" + uri + "';");
                if (!trimmedText(config->commonImplementationCode).empty())
                    implementations.add(config->commonImplementationCode);
            }
            return false;
        });
    };
    for (const auto &page : project.screens) {
        if (!page)
            continue;
        forEachTreeActionList(page->rootComponent().get(), visit);
        visit(page->onPageLoad);
    }
    for (const VykEvent &event : project.events)
        visit(event.actions);
    for (const Json &component : customComponentDocuments(project))
        forEachDocumentActionList(jsonMember(component, "root"), visit);

    std::vector<std::string> definitions;
    for (const auto &[name, function] : common)
        if (function && function->exportConfig && !function->exportConfig->code.empty())
            definitions.push_back(function->getImplCode(function->exportConfig->code));

    return "     " + joined(imports.items(), "\n") + "\n    \n    " + joined(definitions, "\n") + "\n\n    " +
           joined(implementations.items(), "\n\n") + "\n    ";
}

} // namespace brevane
