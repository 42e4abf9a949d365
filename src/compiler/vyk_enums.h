#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/value.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

struct VykCacheValue;

// Common base of enumerations and their values.
class VykObject {
public:
    virtual ~VykObject() = default;
    std::string type() const { return "enum"; }
};

// One value of an enumeration; made once, compared by identity.
class VykEnumValue : public VykObject {
public:
    VykEnumValue() = default;
    VykEnumValue(std::string name, int index, std::string enumName)
        : enumName(std::move(enumName)), name(std::move(name)), index(index)
    {
    }

    std::string enumName;
    std::string name;
    int index = 0;

    // "name" (String) or "index" (int).
    VykCacheValue getValue(const std::string &member, const std::string &scopeName) const;
    std::string toString() const { return enumName + "." + name; }
};

// An enumeration and its values in declaration order.
class VykEnum : public VykObject {
public:
    VykEnum() = default;
    VykEnum(std::string name, std::vector<std::shared_ptr<VykEnumValue>> values)
        : name(std::move(name)), values(std::move(values))
    {
    }

    // An enumeration from the value names of a declaration; a trailing
    // comma adds nothing, a name given twice is refused as in Dart.
    static std::shared_ptr<VykEnum> declare(const std::string &name, const std::vector<std::string> &valueNames,
                                            const std::string &scopeName);

    std::string name;
    std::vector<std::shared_ptr<VykEnumValue>> values;

    std::shared_ptr<VykEnumValue> find(const std::string &valueName) const;
    // The value of that name, typed as an enumeration value.
    VykCacheValue getValue(const std::string &valueName, const std::string &scopeName) const;
};

// The members every enumeration value offers, in order: "name" and "index".
const std::vector<std::pair<std::string, DataType>> &enumVariables();

// The enumerations every interpreter has (PointMode, ThemeMode, Brightness).
const std::vector<std::shared_ptr<VykEnum>> &builtInEnums();

} // namespace brevane
