#include "compiler/vyk_enums.h"

#include "compiler/processor/processor.h"

namespace brevane {

using vyk::Value;

VykCacheValue VykEnumValue::getValue(const std::string &member, const std::string &scopeName) const
{
    if (member == "name")
        return VykCacheValue{Value::utf8(name), DataType::stringType()};
    if (member == "index")
        return VykCacheValue{Value::integer(index), DataType::intType()};
    throw VykProcessError("Variable \"" + member + "\" not found in Enum", scopeName, VykProcessErrorType::referenceError);
}

std::shared_ptr<VykEnum> VykEnum::declare(const std::string &name, const std::vector<std::string> &valueNames,
                                          const std::string &scopeName)
{
    auto en = std::make_shared<VykEnum>();
    en->name = name;
    int index = 0;
    for (const std::string &v : valueNames) {
        if (v.empty())
            continue;
        if (en->find(v))
            throw VykProcessError("The value \"" + v + "\" is declared twice in enum \"" + name + "\"", scopeName,
                                  VykProcessErrorType::syntaxError);
        en->values.push_back(std::make_shared<VykEnumValue>(v, index++, name));
    }
    return en;
}

std::shared_ptr<VykEnumValue> VykEnum::find(const std::string &valueName) const
{
    for (auto &v : values) {
        if (v->name == valueName)
            return v;
    }
    return nullptr;
}

VykCacheValue VykEnum::getValue(const std::string &valueName, const std::string &scopeName) const
{
    if (auto v = find(valueName))
        return VykCacheValue{Value::object(Value::Kind::enumValue, v), DataType::vykEnumValue(name)};
    throw VykProcessError("Enum \"" + name + "\" does not contain field " + valueName, scopeName,
                          VykProcessErrorType::referenceError);
}

const std::vector<std::pair<std::string, DataType>> &enumVariables()
{
    static const std::vector<std::pair<std::string, DataType>> table = {
        {"name", DataType::stringType()},
        {"index", DataType::intType()},
    };
    return table;
}

const std::vector<std::shared_ptr<VykEnum>> &builtInEnums()
{
    static const std::vector<std::shared_ptr<VykEnum>> table = {
        VykEnum::declare("PointMode", {"points", "lines", "polygon"}, "system"),
        VykEnum::declare("ThemeMode", {"system", "light", "dark"}, "system"),
        VykEnum::declare("Brightness", {"dark", "light"}, "system"),
    };
    return table;
}

} // namespace brevane
