#pragma once

#include "common/json.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

namespace vyk {
class Value;
}
class Processor;

class Component;
struct BindableValue;

enum class DataBinderType { collection, component, self };

// A binding of a component's own value: to a collection field, to another
// component, or the implicit self binder. Stored binders keep their whole
// document; the collection layer interprets the collection kinds.
class DataBinder {
public:
    // The live objects of a controller component by control name.
    using ControlValues = std::map<std::string, std::any>;

    virtual ~DataBinder() = default;
    virtual DataBinderType type() const = 0;
    // The stored "type" word.
    virtual std::string binderType() const = 0;
    virtual Json toJson() const = 0;
    virtual std::unique_ptr<DataBinder> clone() const = 0;
    // A binder that reads and writes the component's bindable value.
    virtual bool isValueBinder() const { return true; }

    // ---- preview: never fail; unreadable values give defaults
    virtual vyk::Value readValue(Component &component, Processor *scope) = 0;
    virtual void writeValue(Component &component, const vyk::Value &value, Processor *scope) = 0;
    // Fills the component's controllers from the bound value on first build.
    virtual void applyInit(ControlValues &controlValues, Processor *scope);
    // Pushes an input's changed text into the bound place.
    virtual void applyChange(ControlValues &controlValues, Processor *scope);
    // A message when the text cannot be stored, else none.
    virtual std::optional<std::string> validate(const std::string &text) const;

    // ---- Dart export of the page's state class; throw ExportStateError
    // or ExportGenerationError when the binding cannot be written.
    virtual std::optional<std::string> exportFieldDeclaration(Component &component) const;
    virtual std::string exportReadExpression(Component &component) const = 0;
    virtual std::string exportWriteStatement(Component &component) const = 0;

    // By "type": "collection" or "sheet", "component"; "self" is never stored.
    // Throws AppException for any other type.
    static std::unique_ptr<DataBinder> fromJson(const Json &json);
};

// The kind's default, a literal of the app language; anything else is
// evaluated in the scope. Null without a default.
vyk::Value bindableDefaultValue(const BindableValue &bindable, Processor *scope);

// Ties the value to another component's; follows the chain of component
// binders to the binder that holds the value.
class ComponentValueBinder : public DataBinder {
public:
    ComponentValueBinder(std::string targetComponentId, std::string targetComponentName = {})
        : targetComponentId(std::move(targetComponentId)), targetComponentName(std::move(targetComponentName)) {}
    DataBinderType type() const override { return DataBinderType::component; }
    std::string binderType() const override { return "component"; }
    Json toJson() const override;
    std::unique_ptr<DataBinder> clone() const override { return std::make_unique<ComponentValueBinder>(*this); }

    // Through the end of the chain; the component's default (or nothing)
    // when the target is missing, has no binder or closes a cycle.
    vyk::Value readValue(Component &component, Processor *scope) override;
    void writeValue(Component &component, const vyk::Value &value, Processor *scope) override;
    std::string exportReadExpression(Component &component) const override;
    std::string exportWriteStatement(Component &component) const override;

    struct ChainEnd {
        Component *component = nullptr;
        DataBinder *binder = nullptr;
    };
    // The component and binder that finally hold `component`'s value.
    std::optional<ChainEnd> chainEnd(Component &component) const;

    std::string targetComponentId;
    std::string targetComponentName;
};

struct SchemaColumn;
struct CollectionSchema;
enum class ColumnType;
enum class CollectionRowExportScope;

// A field of a collection record: the record staged in the page's form, or
// the record of the list item the component sits in. A binder read from a
// document is written back as stored until one of its fields changes.
class CollectionFieldBinder : public DataBinder {
public:
    CollectionFieldBinder(std::string collection, std::string field);
    // Tolerant: missing texts are empty (DataBinder::fromJson refuses them).
    explicit CollectionFieldBinder(const Json &document);
    static CollectionFieldBinder forColumn(const std::string &collection, const CollectionSchema &schema,
                                           const SchemaColumn &column);
    DataBinderType type() const override { return DataBinderType::collection; }
    std::string binderType() const override { return "sheet"; }
    Json toJson() const override;
    std::unique_ptr<DataBinder> clone() const override { return std::make_unique<CollectionFieldBinder>(*this); }

    const std::string &collection() const { return m_collection; }
    const std::string &field() const { return m_field; }
    static std::string exportControllerName(const std::string &name) { return "_" + name + "Controller"; }
    static std::string exportValueName(const std::string &name) { return "_" + name + "Value"; }

    // Takes the column's type, and its required flag unless it is read-only.
    void adoptColumn(const SchemaColumn &column);

    // The field's value as the component's bindable value type holds it:
    // from the list row of the collection that `scope` is inside, else from
    // the page's record form. Never fails; unreadable values give defaults.
    vyk::Value readValue(Component &component, Processor *scope) override;
    // Stores the value in that row (coerced to the column), or as text in
    // the record form.
    void writeValue(Component &component, const vyk::Value &value, Processor *scope) override;
    // Outside a row of the collection: the form's value into the
    // "controller" text controller (after the frame while one is built).
    void applyInit(ControlValues &controlValues, Processor *scope) override;
    // Outside a row of the collection: the controller's text into the form.
    void applyChange(ControlValues &controlValues, Processor *scope) override;
    // The runtime column's required flag, enum values, rules and type.
    std::optional<std::string> validate(const std::string &text) const override;

    std::optional<std::string> exportFieldDeclaration(Component &component) const override;
    std::string exportReadExpression(Component &component) const override;
    std::string exportWriteStatement(Component &component) const override;
    // The page's set-up line filling the field's storage from `readExpression`
    // (the record passed to the page). Throws ExportGenerationError when the
    // value's type cannot hold the column's.
    std::string exportRouteInitialization(Component &component, const std::string &readExpression) const;
    // The controller's text, or the value field.
    std::string exportStorageExpression(Component &component) const;
    CollectionRowExportScope exportScope(Component &component) const;
    bool isFormScoped(Component &component) const;
    // The value lives in a state field, not in a text controller.
    static bool usesValueStorage(Component &component);

    // The open project's column of the field when there is one, else a
    // column made from this binder; validations and enum values are ours.
    SchemaColumn runtimeColumn() const;

    // A form binding whose column type the component's value cannot hold.
    std::optional<std::string> valueSlotTypeIssue(Component &component) const;
    // A binding inside a list item that the export cannot write.
    std::optional<std::string> rowScopeExportError(Component &component) const;

    bool isRequired = false;
    bool isPrimaryKey = false;
    std::vector<std::string> validations;
    std::vector<std::string> enumValues;
    ColumnType dataType;

private:
    Json canonicalJson() const;
    void requireCompatibleValueSlot(Component &component) const;
    std::string m_collection;
    std::string m_field;
    std::optional<Json> m_stored;
    Json m_storedFields;
};

// The implicit binder of a component's own value; made on first need and
// never stored. The value itself is kept on the component
// (`Component::implicitValue`); `storedValue` tells whether one was stored.
class SelfValueBinder : public DataBinder {
public:
    DataBinderType type() const override { return DataBinderType::self; }
    std::string binderType() const override { return "self"; }
    Json toJson() const override;
    std::unique_ptr<DataBinder> clone() const override { return std::make_unique<SelfValueBinder>(*this); }

    // The stored value once stored; else the own-value parameter (in the
    // scope when given), stored on that first read, or the default.
    vyk::Value readValue(Component &component, Processor *scope) override;
    // A null becomes the default when the kind asks for it.
    void writeValue(Component &component, const vyk::Value &value, Processor *scope) override;
    void reset(Component &component);

    std::optional<std::string> exportFieldDeclaration(Component &component) const override;
    std::string exportReadExpression(Component &component) const override;
    std::string exportWriteStatement(Component &component) const override;
    // The page's field holding the component's value.
    static std::string exportFieldName(const Component &component);

    bool storedValue = false;
};

// Options of a choice component taken from a collection; kept as stored.
class DynamicOptionsBinding {
public:
    // Throws AppException when "optionsSource" is missing.
    static DynamicOptionsBinding fromJson(const Json &json);
    const Json &toJson() const { return m_json; }

private:
    Json m_json;
};

enum class ViewableBindingRole { view, edit, add };

// The collection a page or custom component is bound to, with its roles.
struct ViewableDataBinding {
    std::string collection;
    std::vector<ViewableBindingRole> roles;
    bool rolesGiven = false;

    static ViewableDataBinding fromJson(const Json &json);
    Json toJson() const;
};

} // namespace brevane
