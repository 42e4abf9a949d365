#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/value.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/state_variable_model.h"
#include "models/vyk_ui_core/viewable.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

struct ViewableExportStorage;
class VykClass;
class VykProcessError;
struct VykArgument;
// The declared arguments of a custom component: typed variables whose value
// is the default. Shared by a definition, its instances and its clones.
using CustomArgumentList = std::vector<std::shared_ptr<VariableModel>>;

// Where a custom component's scope hangs and what it starts with.
struct CustomComponentScope {
    // The parent scope; when absent and parentVars is not empty, a private
    // copy of the main scope with only its fixed variables and these; else
    // the project's scope; else the system scope.
    std::shared_ptr<Processor> parent;
    std::vector<std::shared_ptr<VariableModel>> parentVars;
    VykProject *project = nullptr;
    std::vector<std::shared_ptr<VariableModel>> variables;
    // Registered by a weak reference only (instances and other copies).
    bool weak = false;
};

// A user-defined component: its own tree, code, arguments and state. A
// definition is a Viewable; each placement is a connected clone of it that
// carries its own argument codes.
class CustomComponent : public Component, public Viewable {
public:
    CustomComponent(std::string id, std::string name, int index = 0, std::string userId = {},
                    CustomComponentScope scope = {});

    int type() const override { return 5; }
    virtual bool isStateful() const = 0;
    virtual std::string defaultCode() const = 0;

    // The component id once one was set, else the id given at construction.
    std::string id() override;
    std::string viewableId() const override { return m_customId; }
    std::string viewableName() const override { return name; }
    Processor *processor() const override { return m_processor.get(); }
    const std::shared_ptr<Processor> &sharedProcessor() const { return m_processor; }
    // As an owner and as a placed component alike, the component's preview.
    std::shared_ptr<const toolkit::Widget> build(toolkit::Element &context) override { return Component::build(context); }

    // ---- interpreter class and arguments
    // One interpreter argument per declared argument: placed without a
    // default value, else optional named with it.
    std::vector<VykArgument> fromVariablesToArguments() const;
    // After the declared arguments change: instances and clones share the
    // list, the class gets fresh fields and constructor.
    void updateClassVariables();
    // Puts the argument values into `target` (the own scope when null)
    // before the code runs; argument codes are evaluated in `host`.
    // Interpreter errors propagate.
    void applyVariables(Processor *host, Processor *target = nullptr);
    // Makes `host` the parent of the own scope when it is not already; the
    // scope itself is kept.
    void bindToHostProcessor(const std::shared_ptr<Processor> &host);
    // Publishes the definition's component state as "state" in the own
    // scope. With a live state store (componentStateOfHook) members read
    // the instance's live value, else the state variable's value, and
    // writes go to the live store; without one they are the variables.
    void injectComponentStateNamespace();
    // Adds a variable to the own scope (replacing one of the same name).
    void putVariable(const std::shared_ptr<VariableModel> &variable);

    // A connected clone of this definition with one empty code per argument.
    std::shared_ptr<CustomComponent> createInstance(const ParentRef &parent);
    ComponentPtr clone(const ParentRef &parent, bool deepClone = false, bool connect = false) override;

    std::vector<std::string> declaredArgumentNames() const;
    // Pending values first, then each non-empty code under its argument name.
    std::vector<std::pair<std::string, std::string>> argumentValuesByName() const;
    void restoreArgumentValues(const std::vector<std::pair<std::string, std::string>> &values);

    // The definition this instance was placed from (itself for a definition).
    CustomComponent *definition();

    // The stored document of a definition, without its root (the project
    // loader reads "root" in a second pass). "type" 0 or "stateless" gives a
    // stateless component, anything else a stateful one. Throws
    // AppException naming the key on a missing or wrongly typed id or name.
    static std::shared_ptr<CustomComponent> fromJson(const Json &json, VykProject *project = nullptr,
                                                     const std::vector<std::shared_ptr<VariableModel>> &parentVars = {});
    Json toMainJson();
    // The document as the project stores it: the one read while nothing
    // written by toMainJson changed since reading (stored documents are
    // only rewritten on change), else toMainJson.
    Json storedJson();
    // Remembers the document read and what this component wrote then;
    // called by the project loader once the root is read.
    void markStored(Json document);
    // Gives every instance a connected copy of the current root.
    void refreshInstanceRoots();

    // ---- Dart export
    // The declared arguments (the shared list itself, skipping empty slots).
    std::vector<std::shared_ptr<VariableModel>> declaredArguments() const;
    static DataType argumentExportType(const VariableModel &argument);
    static bool argumentRequiresValue(const VariableModel &argument);
    static std::string argumentParameterDeclaration(const VariableModel &argument, bool fieldPrefix = false);
    std::string argumentDeclarationCode() const;
    std::string argumentConstructorCode() const;
    std::string stateVariableDeclarationCode(const std::set<std::string> &declaredByExport) const;
    // Problems of this instance's argument codes, in argument order.
    std::vector<TypedExportDiagnostic> argumentIssues() const;
    // Throws ExportGenerationError when an argument needs a value.
    void requireDefaultConstructible() const;
    // The exported Dart file of this definition.
    std::string implementationCode(VykProject *project);
    // Checks the custom code of the tree's actions (findings go to the
    // debug log; the analysis reports them).
    void analyzeActionCode();
    // The bound collection, else the one collection the root tree's
    // bindings and data actions use (none when several).
    std::string exportCollection();
    // The binding's roles for that collection; add and edit when a data
    // action of the tree saves its records.
    std::vector<ViewableBindingRole> exportRolesFor(const std::string &collection);
    // The root's export inside the data-action export context;
    // "const Offstage()" without a root.
    std::string exportRootComponent(VykProject *project, const std::string &collection);
    static std::string didChangeDependenciesCode(const ViewableExportStorage &storage);
    // Runs the code once in check-only mode in a new scope named like the
    // component's own; answers what the run reported.
    std::vector<VykProcessError> checkCodeOnly();
    // Names in exported code: "Component" is appended when a page (or, for
    // the class, a data collection's record class) has the same name.
    std::string getClassName() const override;
    std::string getVariableName() const override;
    // The instance's constructor call with the argument values it gives.
    std::string exportCode(VykProject *project = nullptr) override;
    // "<Class>()" and "App.widgets.<variable>()"; both throw
    // ExportGenerationError when an argument needs a value.
    std::string exportDefaultConstructorCall() const;
    std::string exportDefaultWidgetExpression() const;
    // "Widget <variable>({...}) => <Class>(<name>: <name>, ...);"
    std::string widgetFactoryDeclaration() const;
    // Adds, removes or replaces an argument declaration, keeping every
    // instance's values in step with the declarations.
    enum class UpdateType { add, remove, update };
    void updateArgument(UpdateType change, const std::shared_ptr<VariableModel> &argument);

    int index = 0;
    std::string actionCode;
    int64_t createdAtMicros = 0;
    bool previewEnable = true;
    std::string userId;
    VykProject *project = nullptr;
    std::shared_ptr<CustomArgumentList> argumentVariables = std::make_shared<CustomArgumentList>();
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> pendingArgumentValues;
    std::vector<std::shared_ptr<CustomComponent>> instances;
    // Variables of its scope attached to the UI.
    std::vector<std::shared_ptr<VariableModel>> variables;
    // Component state variables (scope component), by name.
    StateVariableMap componentState;
    std::optional<std::string> projectId;
    std::shared_ptr<VykClass> componentClass;

protected:
    bool forEachChildren(const ComponentVisitor &c, VisitedSet &v, bool withClones) override;
    void writeChildrenJson(JsonWriter &out) override;
    void writeChildrenShrinkJson(Json &json, bool withId) override;
    bool isCustomInstance() const override { return true; }
    void readInstanceJson(const Json &json) override;
    void afterRootUpdated() override;
    virtual std::shared_ptr<CustomComponent> newCustomOfSameKind(const std::string &id) const = 0;
    // The scope options a copy starts from: same parent scope and project.
    CustomComponentScope copyScope() const;

    std::string m_customId;
    std::shared_ptr<Processor> m_processor;
    std::optional<Json> m_storedDocument;
    std::optional<Json> m_storedBody;
};

class StatelessComponent : public CustomComponent {
public:
    StatelessComponent(std::string id, std::string name, int index = 0, std::string userId = {},
                       std::string actionCode = {}, CustomComponentScope scope = {});
    bool isStateful() const override { return false; }
    std::string defaultCode() const override;

protected:
    std::shared_ptr<CustomComponent> newCustomOfSameKind(const std::string &id) const override;
};

class StatefulComponent : public CustomComponent {
public:
    StatefulComponent(std::string id, std::string name, int index = 0, std::string userId = {},
                      std::string actionCode = {}, CustomComponentScope scope = {});
    bool isStateful() const override { return true; }
    std::string defaultCode() const override;

protected:
    std::shared_ptr<CustomComponent> newCustomOfSameKind(const std::string &id) const override;
};

// The live state of custom component instances, kept by the state engine,
// which installs this hook: the live map of one instance (by its id),
// created from the definition's state variables on first use.
using ComponentLiveState = std::map<std::string, vyk::Value>;
std::function<std::shared_ptr<ComponentLiveState>(const std::string &instanceId, const StateVariableMap &states)> &
componentStateOfHook();

// Dart code of a stateful custom component's state class: bare argument
// names (in code and string interpolations) read "widget.<name>".
std::string rewriteWidgetArguments(const std::string &code, const std::set<std::string> &argumentNames);

// The custom component instance whose tree holds the component, else the
// top of the chain walked.
ComponentPtr getCustomComponentRoot(const ComponentPtr &component);

} // namespace brevane
