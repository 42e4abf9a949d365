#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane {

using Json = nlohmann::ordered_json;

class VykVariable;
template<typename V> class NamedList;
using VariableFactory = std::function<std::shared_ptr<VykVariable>()>;

// The one type descriptor of the interpreter and of every stored record that
// holds a type. Immutable; copies share the generic arguments.
class DataType {
public:
    // Names of the kinds that are not plain Dart type names.
    static constexpr std::string_view kVykInstance = "vykInstance";
    static constexpr std::string_view kVykFunction = "vykFunction";
    static constexpr std::string_view kFuture = "Future";
    static constexpr std::string_view kEnum = "enum";
    static constexpr std::string_view kEnumValue = "enumValue";
    static constexpr std::string_view kType = "Type";
    static constexpr std::string_view kDart = "dart";
    static constexpr std::string_view kGeneric = "Generic";
    static constexpr std::string_view kUndetermined = "undetermined";
    static constexpr std::string_view kUnknown = "unknown";

    // Which interpreter classes and enumerations a type text may name.
    struct KnownTypes {
        std::function<bool(const std::string &)> hasClass;
        std::function<bool(const std::string &)> hasEnum;
    };

    // Host types of the editor that `ofType` maps.
    enum class HostType { text, integer, floating, number, boolean, image, colour, other };

    DataType();  // "dynamic"
    explicit DataType(std::string name, std::optional<std::string> vykName = std::nullopt,
                      std::vector<DataType> generics = {}, bool nullable = false);

    // Shared constants.
    static const DataType &intType();
    static const DataType &doubleType();
    static const DataType &numType();
    static const DataType &stringType();
    static const DataType &boolType();
    static const DataType &voidType();
    static const DataType &dynamicType();
    static const DataType &nullType();  // nullable
    static const DataType &undetermined();
    static const DataType &unknown();
    static const DataType &vykFunction();  // any function
    static const DataType &vykColor();

    // Named constructors.
    static DataType list(std::optional<DataType> element = std::nullopt);
    static DataType map(std::optional<std::vector<DataType>> generics = std::nullopt);
    static DataType set(std::optional<DataType> element = std::nullopt);
    static DataType iterable(std::optional<DataType> element);
    static DataType future(std::optional<DataType> result = std::nullopt);
    static DataType vykInstance(const std::string &className,
                                std::optional<std::vector<DataType>> generics = std::nullopt);
    static DataType vykEnum(const std::string &enumName);
    static DataType vykEnumValue(const std::string &enumName);
    static DataType vykFunctionOf(const DataType &returnType, const std::vector<DataType> &arguments);
    static DataType vykType(const std::string &typeName);
    static DataType dart(const std::string &hostClassName);
    static DataType generic(const std::string &parameterName);
    static DataType fromDataType(const DataType &type, std::vector<DataType> generics);
    // Throws AppException on a malformed map; renames "string" to "String"
    // in the given map itself.
    static DataType fromJson(Json &json);
    static DataType fromJson(const Json &json);

    DataType copyWith(std::optional<std::vector<DataType>> generics = std::nullopt,
                      std::optional<bool> nullable = std::nullopt) const;
    DataType withNullable(bool value) const { return copyWith(std::nullopt, value); }

    const std::string &name() const { return m_name; }
    const std::optional<std::string> &vykName() const { return m_vykName; }
    const std::vector<DataType> &generics() const;
    bool hasGenerics() const { return m_generics && !m_generics->empty(); }
    bool nullable() const { return m_nullable; }

    bool isDynamic() const { return m_name == "dynamic"; }
    bool isVykInstance() const { return m_name == kVykInstance; }
    // The instance-variable table of the registered class this type names
    // (an instance or a Type); null otherwise.
    const NamedList<VariableFactory> *getVariables() const;
    bool isVykClass() const { return m_name == kType; }
    bool isVykEnum() const { return m_name == kEnum; }
    bool isVykEnumValue() const { return m_name == kEnumValue; }
    bool isList() const { return isVykInstance() && m_vykName == "List"; }
    bool isMap() const { return isVykInstance() && m_vykName == "Map"; }
    bool isFuture() const { return m_name == kFuture || m_vykName == "Future"; }
    bool isFunction() const { return m_name == kVykFunction; }
    // The "Null" type without class name or generic arguments.
    bool isNullType() const { return m_name == "Null" && !m_vykName && !hasGenerics(); }

    bool equals(const DataType &other) const;
    bool operator==(const DataType &other) const { return equals(other); }
    bool operator!=(const DataType &other) const { return !equals(other); }
    std::size_t hashCode() const;

    // Display text: "List<int>", "String?", "vykFunction<void,int>".
    std::string toString() const;
    // Dart source text with generic arguments and "?".
    static std::string dataTypeToCode(const DataType &type);
    // Dart type name without generic arguments.
    static std::string getStaticDatatypeToName(const DataType &type);
    Json toJson() const;
    // The basic types offered where a type is picked from a list.
    static std::vector<DataType> values();

    // Assignability: may a value of this type be stored where `target` is expected?
    bool canAssignedTo(const DataType &target) const;
    // Type text of user code to a type; never fails.
    static DataType codeToDatatype(const std::string &text, const KnownTypes &known);
    // Sample JSON value, schema type name, host type to a type.
    static DataType fromValue(const Json &value);
    static DataType fromSchema(const std::string &text);
    static DataType ofType(HostType type);

private:
    std::string m_name;
    std::optional<std::string> m_vykName;
    std::shared_ptr<const std::vector<DataType>> m_generics;
    bool m_nullable = false;
};

struct DataTypeHash {
    std::size_t operator()(const DataType &type) const { return type.hashCode(); }
};

} // namespace brevane
