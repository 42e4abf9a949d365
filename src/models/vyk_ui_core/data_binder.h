#pragma once

#include "common/json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

namespace vyk {
class Value;
}
class Processor;

// A binding of a component's own value: to a collection field, to another
// component, or the implicit self binder. Stored binders keep their whole
// document; the collection layer interprets the collection kinds.
class DataBinder {
public:
    virtual ~DataBinder() = default;
    virtual std::string binderType() const = 0;
    virtual Json toJson() const = 0;
    virtual std::unique_ptr<DataBinder> clone() const = 0;
    // A binder that reads and writes the component's bindable value.
    virtual bool isValueBinder() const { return true; }

    // By "type": "collection" or "sheet", "component"; "self" is never stored.
    // Throws AppException for any other type.
    static std::unique_ptr<DataBinder> fromJson(const Json &json);
};

class ComponentValueBinder : public DataBinder {
public:
    ComponentValueBinder(std::string targetComponentId, std::string targetComponentName = {})
        : targetComponentId(std::move(targetComponentId)), targetComponentName(std::move(targetComponentName)) {}
    std::string binderType() const override { return "component"; }
    Json toJson() const override;
    std::unique_ptr<DataBinder> clone() const override { return std::make_unique<ComponentValueBinder>(*this); }

    std::string targetComponentId;
    std::string targetComponentName;
};

class Component;
struct SchemaColumn;
struct CollectionSchema;
enum class ColumnType;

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
    vyk::Value readValue(Component &component, Processor *scope) const;
    // Stores the value in that row (coerced to the column), or as text in
    // the record form.
    void writeValue(Component &component, const vyk::Value &value, Processor *scope) const;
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
    std::string m_collection;
    std::string m_field;
    std::optional<Json> m_stored;
    Json m_storedFields;
};

// The implicit binder of a component's own value; made on first need.
class SelfValueBinder : public DataBinder {
public:
    std::string binderType() const override { return "self"; }
    Json toJson() const override;
    std::unique_ptr<DataBinder> clone() const override { return std::make_unique<SelfValueBinder>(*this); }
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
