#pragma once

#include "compiler/data_type.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/viewable.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

// A declared argument of a custom component, kept as its stored variable
// document until the variable model provides the typed form.
struct CustomArgument {
    std::string name;
    Json document = Json::object();
};
class VariableModel;
class VykProcessError;
using CustomArgumentList = std::vector<CustomArgument>;

// A user-defined component: its own tree, code, arguments and state. A
// definition is a Viewable; each placement is a connected clone of it that
// carries its own argument codes.
class CustomComponent : public Component, public Viewable {
public:
    CustomComponent(std::string id, std::string name, int index = 0, std::string userId = {});

    int type() const override { return 5; }
    virtual bool isStateful() const = 0;
    virtual std::string defaultCode() const = 0;

    // The component id once one was set, else the id given at construction.
    std::string id() override;
    std::string viewableId() const override { return m_customId; }
    std::string viewableName() const override { return name; }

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
    static std::shared_ptr<CustomComponent> fromJson(const Json &json);
    Json toMainJson();

    // ---- Dart export
    // The declared arguments as typed variables (an unreadable document
    // gives a dynamic variable of its name).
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
    void updateArgument(UpdateType change, const CustomArgument &argument);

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
    // Variables of its scope attached to the UI, and its component state
    // variables as stored.
    std::vector<std::shared_ptr<VariableModel>> variables;
    Json componentState = Json::array();
    std::optional<std::string> projectId;

protected:
    bool forEachChildren(const ComponentVisitor &c, VisitedSet &v, bool withClones) override;
    void writeChildrenJson(Json &json) override;
    void writeChildrenShrinkJson(Json &json, bool withId) override;
    bool isCustomInstance() const override { return true; }
    void readInstanceJson(const Json &json) override;
    void afterRootUpdated() override;
    virtual std::shared_ptr<CustomComponent> newCustomOfSameKind() const = 0;

    std::string m_customId;
};

class StatelessComponent : public CustomComponent {
public:
    StatelessComponent(std::string id, std::string name, int index = 0, std::string userId = {},
                       std::string actionCode = {});
    bool isStateful() const override { return false; }
    std::string defaultCode() const override;

protected:
    std::shared_ptr<CustomComponent> newCustomOfSameKind() const override;
};

class StatefulComponent : public CustomComponent {
public:
    StatefulComponent(std::string id, std::string name, int index = 0, std::string userId = {},
                      std::string actionCode = {});
    bool isStateful() const override { return true; }
    std::string defaultCode() const override;

protected:
    std::shared_ptr<CustomComponent> newCustomOfSameKind() const override;
};

// Dart code of a stateful custom component's state class: bare argument
// names (in code and string interpolations) read "widget.<name>".
std::string rewriteWidgetArguments(const std::string &code, const std::set<std::string> &argumentNames);

// The custom component instance whose tree holds the component, else the
// top of the chain walked.
ComponentPtr getCustomComponentRoot(const ComponentPtr &component);

} // namespace brevane
