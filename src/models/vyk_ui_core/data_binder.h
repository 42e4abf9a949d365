#pragma once

#include "common/json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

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

class CollectionFieldBinder : public DataBinder {
public:
    explicit CollectionFieldBinder(Json document) : m_json(std::move(document)) {}
    std::string binderType() const override { return jsonString(m_json, "type"); }
    Json toJson() const override { return m_json; }
    std::unique_ptr<DataBinder> clone() const override { return std::make_unique<CollectionFieldBinder>(*this); }

    std::string collection() const { return jsonString(m_json, "collection"); }
    std::string field() const { return jsonString(m_json, "field"); }
    static std::string exportControllerName(const std::string &name) { return "_" + name + "Controller"; }

private:
    Json m_json;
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
