#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brevane {

class ActionModel;
class CollectionFieldBinder;
class Component;
class Processor;
class Screen;
class StateVariableModel;
class VykProject;

// The exported Dart file of a page ("lib/ui/page/<fileName>.dart"): a
// stateful widget named after the page with its parameters, and its state
// class with the page's variables, page state, on-load actions and the
// exported tree. An empty page code is replaced by the default one for
// good, and the page scope is cleared and its code checked once more.
// Throws ExportGenerationError.
std::string screenCode(Screen &screen, VykProject *project);

// One page state field: records and record lists of a usable collection,
// else the variable's type (nullable when its initial value is empty or
// "null") with its initial value. Throws ExportGenerationError (phase
// "Page State") for a record of an unusable collection.
std::string exportPageStateDeclaration(const StateVariableModel &variable, VykProject *project);

// The collection the page works on as a form: its bound collection, else
// the one collection its save actions write, else "".
std::string exportFormCollection(const Screen &screen, VykProject *project);

// The page itself declares the record variable of the collection.
bool declaresPageRecordName(const Screen &screen, const std::string &collection);

// The on-load statements, one per line ("" without any), written with the
// page's data-action export context for the collection.
std::string exportPageLoadActions(const Screen &screen, VykProject *project, const std::string &collection = {});

// Why a record of the collection cannot be declared, or "" when it can.
std::string recordMissingCollectionReason(const VykProject *project, const std::string &collection);

// The Dart statement of one step inside a flow: its code trimmed and
// without a final ";", awaited when it waits, assigned to its output.
// Throws ExportGenerationError for kinds whose code is not written here.
std::string exportCodeForFlow(const ActionModel &action, const std::string &place);

// Writes to the debug log each custom code step of the tree's callbacks that
// does not compile in the scope; `owner` opens each line.
void logUncompilableCallbackCode(const std::shared_ptr<Component> &root, Processor &scope, const std::string &owner);

// What a page or custom component keeps beside its own variables: the
// record of its bound collection, text controllers of the live values that
// bindings read, and the resolver through which exported bindings read them.
struct ViewableExportStorage {
    std::string boundCollection;
    // Components whose live value other bindings read, in order of first
    // reference; those held in a text controller; those read as records.
    std::vector<std::shared_ptr<Component>> widgetStateWidgets;
    std::vector<std::shared_ptr<Component>> textControllerWidgets;
    std::vector<std::shared_ptr<Component>> recordSelectorWidgets;
    // Inputs bound to a field of a record form, one per field name: those
    // without a live value of their own get a text controller; those of the
    // bound collection are filled from the route's record.
    struct FormBinder {
        std::shared_ptr<Component> component;
        std::string field;
        const CollectionFieldBinder *binder = nullptr;
    };
    std::vector<FormBinder> formControllerBinders;
    std::vector<FormBinder> boundFormBinders;
    // State fields of the bound values the tree reads and writes (implicit
    // values, form fields kept as values), one per field name.
    std::vector<std::string> valueFieldDeclarations;
    bool usesWidgetState = false;
    bool usesWidgetStateRecords = false;
    std::set<std::string> selectedRecordCollections;

    static ViewableExportStorage collect(Component *root, const std::string &boundCollection,
                                         const VykProject *project, const std::vector<ActionModel> &pageLoadActions);
    static ViewableExportStorage collect(Component *root, const std::string &boundCollection,
                                         const VykProject *project);
    bool isBound() const { return !boundCollection.empty(); }
    std::string modelClass() const;
    std::string formVariable() const;
    std::string fieldDeclarations() const;
    std::string widgetStateResolver() const;
    std::string routeArgumentInit() const;
    std::string disposeMethod() const;
    std::set<std::string> ownedVariableNames() const;
    bool needsState() const
    {
        return isBound() || !textControllerWidgets.empty() || !formControllerBinders.empty() ||
               !valueFieldDeclarations.empty();
    }
};

} // namespace brevane
