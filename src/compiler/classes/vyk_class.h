#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/ordered_map.h"
#include "compiler/processor/value.h"
#include "compiler/vyk_converter.h"
#include "compiler/vyk_enums.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brevane {

class VykFunction;
class VykVariable;
class Processor;
struct ProcessorConfig;
struct VykCacheValue;
namespace vyk {
struct ClassDecl;
struct Program;
}

// A map that keeps insertion order; a later entry of a name replaces the
// earlier one in place.
template<typename V>
class NamedList {
public:
    using Entry = std::pair<std::string, V>;
    V *find(const std::string &name)
    {
        for (auto &e : m_items) {
            if (e.first == name)
                return &e.second;
        }
        return nullptr;
    }
    const V *find(const std::string &name) const { return const_cast<NamedList *>(this)->find(name); }
    bool contains(const std::string &name) const { return find(name) != nullptr; }
    void set(const std::string &name, V value)
    {
        if (V *v = find(name))
            *v = std::move(value);
        else
            m_items.emplace_back(name, std::move(value));
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

private:
    std::vector<Entry> m_items;
};

// Every call makes a fresh variable, so no two instances share a field.
using VariableFactory = std::function<std::shared_ptr<VykVariable>()>;

// A class of the interpreter: declared in user code (parsed by the evaluator,
// `decl`), built in, or a data-model class.
class VykClass : public std::enable_shared_from_this<VykClass> {
public:
    struct Options {
        OrderedMap<std::shared_ptr<VykVariable>> vykStaticVariables;
        OrderedMap<std::shared_ptr<VykFunction>> vykStaticFunctions;
        std::shared_ptr<VykConverter> converter;
        std::vector<std::string> generics;
        std::shared_ptr<VykClass> subClassOf;
        bool coreLibrary = false;
    };
    struct CreateArgs {
        std::vector<std::shared_ptr<VykFunction>> funs;
        NamedList<VariableFactory> vars;
        std::vector<std::shared_ptr<VykFunction>> staticFuns;
        std::vector<std::shared_ptr<VykVariable>> staticVars;
        std::shared_ptr<VykConverter> converter;
        bool coreLibrary = false;
        std::vector<std::string> generics;
        std::shared_ptr<VykClass> subclassOf;
    };

    VykClass() = default;
    VykClass(std::string name, NamedList<std::shared_ptr<VykFunction>> vykFunctions,
             NamedList<VariableFactory> vykVariables, Options options);
    VykClass(std::string name, NamedList<std::shared_ptr<VykFunction>> vykFunctions,
             NamedList<VariableFactory> vykVariables);
    virtual ~VykClass() = default;
    // The form of the built-in tables: functions keyed by their names.
    static std::shared_ptr<VykClass> create(const std::string &name, CreateArgs args);

    std::string name;
    NamedList<std::shared_ptr<VykFunction>> vykFunctions;  // constructors ("Rect.fromLTRB") and methods
    NamedList<VariableFactory> vykVariables;
    OrderedMap<std::shared_ptr<VykVariable>> vykStaticVariables;
    OrderedMap<std::shared_ptr<VykFunction>> vykStaticFunctions;
    std::shared_ptr<VykConverter> converter;
    std::vector<std::string> generics;
    std::shared_ptr<VykClass> subClassOf;
    bool coreLibrary = false;

    // A class the evaluator parsed: its tree and its evaluated statics.
    const vyk::ClassDecl *decl = nullptr;
    std::shared_ptr<vyk::Program> program;
    OrderedMap<std::shared_ptr<VykFunction>> staticFunctions;
    OrderedMap<vyk::Value> staticValues;
    bool staticsReady = false;

    // True for classes whose members live in the tables above (not `decl`).
    bool isTableClass() const { return !decl && (!vykFunctions.empty() || !vykVariables.empty()
                                                 || !vykStaticFunctions.empty() || !vykStaticVariables.empty()); }
    // The named constructors ("Rect.fromLTRB"), in table order.
    std::vector<std::shared_ptr<VykFunction>> getNamedConstructor() const;

    // A new object: runs the constructor (the unnamed one unless a name is
    // given); a factory's result is checked to be an instance of this class.
    vyk::Value createInstance(Processor *scope, std::vector<vyk::Value> values,
                              const std::optional<std::string> &constructorName = std::nullopt,
                              const std::vector<DataType> &parsedGenerics = {},
                              const ProcessorConfig *config = nullptr);
    VykCacheValue getValue(const std::string &member, Processor *scope);
    VykCacheValue getInstanceValue(const std::string &member, const vyk::Value &object, Processor *scope);
    void setValue(const std::string &member, const vyk::Value &value, Processor *scope);
    std::shared_ptr<VykFunction> getFunction(const std::string &functionName) const;
    vyk::Value executeFunction(Processor *scope, const std::string &functionName, std::vector<vyk::Value> values,
                               const ProcessorConfig *config = nullptr);
    // Check-only calls on a placeholder: the arguments are checked, the body
    // does not run; the result is a placeholder of the return type.
    vyk::Value testMethod(int position, const std::string &functionName, const DataType &receiver,
                          const std::vector<std::string> &argumentTexts, Processor &scope,
                          const ProcessorConfig &config);
    vyk::Value testStaticMethod(int position, const std::string &functionName, const DataType &receiver,
                                const std::vector<std::string> &argumentTexts, Processor &scope,
                                const ProcessorConfig &config);
};

// The run-time type of an instance.
class CustomType {
public:
    explicit CustomType(std::string name) : name(std::move(name)) {}
    std::string name;
    std::string toString() const { return "vyk" + name; }
    bool operator==(const CustomType &other) const { return name == other.name; }
    // Another type value given by its text (the bare class name).
    bool equalsTypeText(const std::string &text) const { return text == name; }
};

// An object. Instances of parsed classes keep their fields in `fields`;
// those of table classes in their own member scope (`processor`), whose
// variables are made by the class's factories.
class VykInstance : public std::enable_shared_from_this<VykInstance> {
public:
    VykInstance() = default;
    // A table-class instance with its member scope under `scope`.
    VykInstance(std::shared_ptr<VykClass> vykClass, std::map<std::string, DataType> generics,
                const std::shared_ptr<Processor> &scope);

    std::shared_ptr<VykClass> vykClass;
    std::vector<std::pair<std::string, vyk::Value>> fields;
    bool constructing = false;  // final fields may be set until the constructor ends
    std::shared_ptr<Processor> processor;
    std::map<std::string, DataType> generics;

    // The storage of a field, wherever it lives.
    vyk::Value *field(const std::string &name);
    const vyk::Value *field(const std::string &name) const { return const_cast<VykInstance *>(this)->field(name); }
    // The field's value as readers see it (get hooks run, placeholders become samples).
    std::optional<vyk::Value> fieldValue(const std::string &name) const;
    // Field names in order.
    std::vector<std::string> fieldNames() const;
    DataType dataType() const { return DataType::vykInstance(vykClass->name); }

    std::shared_ptr<VykFunction> getFunction(const std::string &functionName) const;
    vyk::Value executeFunction(const std::string &functionName, std::vector<vyk::Value> values,
                               const ProcessorConfig *config = nullptr);
    // The constructor call that recreates this object ("Point(1, 2)").
    std::string defineCode() const;
    // The host value the instance describes (Future: its future; converter
    // classes: the converted value; else the `_dart` field).
    HostValue toDart() const;
    std::string toString();
    size_t hashCode() const;
    bool equals(const vyk::Value &other) const;
    CustomType runtimeType() const { return CustomType(vykClass->name); }
};

} // namespace brevane

namespace brevane {

// Reads a member of a value by its type: instance members through the class
// registered under the type's class name, statics of a class type, values of
// an enumeration; an unknown member of a `dynamic` value is an untyped
// placeholder.
VykCacheValue processVariable(const DataType &receiver, Processor *scope, const DataType &staticType,
                              const vyk::Value &object, const std::string &member);

} // namespace brevane
