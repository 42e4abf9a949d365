#pragma once

// The shell files of an exported app ("lib/main.dart",
// "lib/dependency/dependency.dart", "lib/common/methods.dart",
// "lib/common/extensions.dart"), the project's export id and the events its
// actions call. The export services of the action, export and generator
// layers that these files need sit here under their own names until those
// layers arrive: they work on the stored action documents.

#include "models/actions/action_export_config.h"
#include "models/named_map.h"

#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

class ActionModel;
class Component;
class Screen;
class StateVariableModel;
class VykProject;
class PageParameterModel;


// ---- stored actions

// The canonical type key of a stored action (older and AI names mapped).
std::string canonicalActionType(const ActionModel &action);
// The nested step lists of an action: dialog buttons, branches, loop
// bodies, parallel branches, attempt parts.
std::vector<std::vector<ActionModel>> childActionLists(const ActionModel &action);
// Visits each action and then its nested lists, depth first; a true answer
// stops the walk and is returned.
bool visitAllActions(const std::vector<ActionModel> &actions, const std::function<bool(const ActionModel &)> &visitor);
// Every action list of the project in this order: page-load lists of the
// pages, project events, the project root tree, the pages' trees, the
// custom components' trees (read from their documents).
void forEachProjectActionList(VykProject &project, const std::function<void(const std::vector<ActionModel> &)> &visit);
// The actions of a project event document.
std::vector<ActionModel> eventActions(const VykProject &project, const std::string &eventId, bool *found = nullptr);

// ---- pages as routes and builders

struct PageTargetExport {
    static std::string routeDeclaration(const Screen &page);
    static std::string builderDeclaration(const Screen &page);
    static std::string routeNameExpression(const Screen &page);
    static bool isNamedRoute(const Screen &page);
    static std::string pageExpression(const Screen &page, const std::string &arguments, bool guard = false);
    static std::string projectPageExpression(const VykProject &project, const Screen &page,
                                             const std::string &arguments);
    static std::string onGenerateRouteCode(const VykProject &project);
    // Throws ExportGenerationError when the page needs arguments.
    static std::string entryPageExpression(const Screen &page);
};

struct AuthExportGenerator {
    static bool needed(const VykProject &project);
    static std::string materialAppArguments(const VykProject &project);
};

struct AppConfigCode {
    static std::string generateMaterialCode(const VykProject &project);
};

// ---- import blocks and state references

// The support widget files of an export: key and Dart text, each written as
// "lib/common/widgets/<key>.dart" and imported by every exported file. The
// registry starts from the fixed support files (their texts are filled by
// the widgets that own them) and the export may add to it.
struct CodeExporter {
    static std::vector<std::pair<std::string, std::string>> &addedWidgets();
    // Back to the fixed support files, as before every export.
    static void resetAddedWidgets();
    // Adds the file, or replaces the text of the file of that key.
    static void addWidget(const std::string &key, const std::string &text);
};

struct RelationshipExportGenerator {
    // Whether "lib/data/relationships.dart" is written: at least one of the
    // project's relationships has no problem.
    static bool isNeeded(const VykProject &project);
};

struct PackageAnalyzer {
    // What a component kind adds to the import block of its file beyond the
    // common rules (custom components, app roots, data loaders, binders,
    // actions, shared parameters).
    struct ComponentImports {
        std::optional<std::string> screenId;         // the page a screen view shows
        std::optional<std::string> painterFileName;  // a custom paint's painter file
        std::optional<std::string> importName;       // a generated widget file of its own
        std::vector<std::string> exportImports;      // declared export dependencies
        std::vector<std::string> repeatedRecordCollections;  // records its builder slots repeat
        std::vector<std::string> callbackRecordCollections;  // records its bound callbacks hand on
    };
    // The kinds that carry such entries answer here; none do until they are
    // in the catalogue.
    static std::function<ComponentImports(const Component &)> &componentImportsHook();
    struct Options {
        std::vector<ActionModel> additionalActions;
        std::string boundCollection;
        std::vector<std::string> recordCollections;
    };
    // The import block of an exported file of the project.
    static std::string getPackages(VykProject &project, Component *root, const std::optional<std::string> &code,
                                   const Options &options);
    static std::string getPackages(VykProject &project, Component *root, const std::optional<std::string> &code);
    // "import 'uri';", or "import 'uri' clause;" for an entry with a clause.
    static std::string importDirective(const std::string &entry);
    // The model import of a collection with fields, or none.
    static std::optional<std::string> collectionModelImport(const VykProject &project, const std::string &collection);
};

struct StateExportRewriter {
    using StateMap = NamedMap<std::shared_ptr<StateVariableModel>>;
    static std::string rewrite(const std::string &text, const VykProject &project);
    static std::string rewritePageState(const std::string &text, const StateMap &states);
    static std::string rewriteComponentState(const std::string &text, const std::set<std::string> &names);
    static std::string rewritePageParameters(const std::string &text, const NamedMap<PageParameterModel> &parameters);
    static std::string rewriteActionOutputs(const std::string &text);
    static std::string rewriteAll(const std::string &text, const VykProject *project, const StateMap *pageStates,
                                  const std::set<std::string> *componentStates,
                                  const NamedMap<PageParameterModel> *pageParameters);
    static std::string rewriteWidgetArguments(const std::string &text, const std::set<std::string> &names);
};

// ---- the shell

// The id under which the exported app knows its project.
std::string exportProjectId(const VykProject &project);
// The ids of the events the project's actions call, directly or through
// called events (missing events included).
std::set<std::string> calledEventIds(VykProject &project);

// The text of "lib/common/extensions.dart" of an exported app. It is the
// same for every project.
const std::string &projectExtensionsCode();

// The text of "lib/main.dart": the imports of the pages, the declarations
// of the system and project variables, the project's own code and, at the
// end of its `main`, the statement that starts the app on the main page.
// Empty (with a notice) when the project has no main page. Throws
// ExportGenerationError when the main page needs arguments.
std::string projectEntryCode(VykProject &project);

// The text of "lib/dependency/dependency.dart": page routes and builders,
// custom widget factories, the navigator, the App facade and helpers.
std::string projectDependencyCode(VykProject &project);

// The text of "lib/common/methods.dart": the common functions and the shared
// code of the project's actions.
std::string projectCommonMethods(VykProject &project);

} // namespace brevane
