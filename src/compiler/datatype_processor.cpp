#include "compiler/datatype_processor.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/runtime.h"

#include <algorithm>
#include <unordered_set>

namespace brevane {

using vyk::Value;

namespace {

std::string trimBlanks(const std::string &s)
{
    size_t b = s.find_first_not_of(" \t\n\r");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\n\r");
    return s.substr(b, e - b + 1);
}

} // namespace

std::optional<VykValue> DataTypeProcessor::getVykValueFromCode(const std::string &code,
                                                               const DataType::KnownTypes &known,
                                                               const std::string &scopeName)
{
    if (code.find_first_of("@?>") == std::string::npos)
        return std::nullopt;
    // Cut into tokens at "@"; a token also ends after the last non-word character.
    std::vector<std::string> tokens;
    size_t cut = 0;
    std::optional<size_t> lastOther;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (c == '@') {
            tokens.push_back(code.substr(cut, i - cut));
            cut = i + 1;
            lastOther.reset();
            continue;
        }
        if (!CodeOperations::isVariableChar(static_cast<unsigned char>(c)))
            lastOther = i;
    }
    if (lastOther && *lastOther >= cut) {
        tokens.push_back(code.substr(cut, *lastOther - cut + 1));
        cut = *lastOther + 1;
    }
    if (cut < code.size())
        tokens.push_back(code.substr(cut));
    VykValue result;
    result.nullable = tokens.size() >= 2 && !tokens[tokens.size() - 2].empty() && tokens[tokens.size() - 2].back() == '?';
    if (!tokens.empty() && tokens.back().find('>') != std::string::npos) {
        std::string last = tokens.back();
        size_t gt = last.rfind('>');
        tokens.back() = last.substr(0, gt + 1);
        tokens.push_back(last.substr(gt + 1));
    }
    auto takeModifier = [&](const char *word) {
        auto it = std::find(tokens.begin(), tokens.end(), word);
        if (it == tokens.end())
            return false;
        tokens.erase(it);
        return true;
    };
    result.isStatic = takeModifier("static");
    result.isVarFinal = takeModifier("final");
    if (tokens.empty())
        throw VykProcessError("Variable name not specified.", scopeName, VykProcessErrorType::syntaxError);
    DataType type = DataType::undetermined();
    if (tokens.size() == 2) {
        type = parseDataType(tokens[0], known, scopeName);
    } else if (tokens.size() >= 3) {
        std::string text;
        for (size_t i = 0; i + 1 < tokens.size(); ++i)
            text += (i ? "@" : "") + tokens[i];
        type = parseDataType(text, known, scopeName);
    }
    result.dataType = type.withNullable(result.nullable);
    result.variableName = tokens.back();
    result.createVar = true;
    return result;
}

DataType DataTypeProcessor::parseDataType(const std::string &text, const DataType::KnownTypes &known,
                                          const std::string &scopeName)
{
    if (!text.empty() && text.back() == '?')
        return parseDataType(text.substr(0, text.size() - 1), known, scopeName).withNullable(true);
    if (text.find("Function(") != std::string::npos)
        return parseFunctionType(text, known, scopeName);
    if (text == "var")
        return DataType::dynamicType();
    return DataType::codeToDatatype(text, known);
}

DataType DataTypeProcessor::parseFunctionType(const std::string &text, const DataType::KnownTypes &known,
                                              const std::string &scopeName)
{
    size_t at = text.find("Function(");
    size_t close = text.rfind(')');
    if (at == std::string::npos || close == std::string::npos || close < at)
        throw VykProcessError("Invalid function type declaration: \"" + text + "\"", scopeName,
                              VykProcessErrorType::typeError);
    DataType ret = at == 0 ? DataType::voidType() : parseDataType(text.substr(0, at - 1), known, scopeName);
    std::vector<DataType> args;
    size_t open = at + 9;
    std::string params = text.substr(open, close - open);
    if (!params.empty()) {
        for (const std::string &p : splitParameters(params))
            args.push_back(parseDataType(trimBlanks(p), known, scopeName));
    }
    return DataType::vykFunctionOf(ret, args);
}

std::vector<std::string> DataTypeProcessor::splitParameters(const std::string &text)
{
    std::vector<std::string> out;
    int round = 0, angle = 0;
    std::string current;
    bool collected = false;
    for (char c : text) {
        if (c == ',' && round == 0 && angle == 0) {
            out.push_back(trimBlanks(current));
            current.clear();
            collected = false;
            continue;
        }
        if (c == '(')
            ++round;
        else if (c == ')')
            --round;
        else if (c == '<')
            ++angle;
        else if (c == '>')
            --angle;
        current += c;
        collected = true;
    }
    if (collected)
        out.push_back(trimBlanks(current));
    return out;
}

bool DataTypeProcessor::checkIfValidDataTypeOfValue(const std::string &scopeName, const Value &value,
                                                    const DataType &declared, const std::string &variableName,
                                                    bool nullable, const CheckOptions &options)
{
    DataType valueType = options.valueType ? *options.valueType
        : (!value.isNull() && (declared.isDynamic() || value.isInstance())) ? getDartTypeToDatatype(value)
                                                                           : declared;
    if (declared.isDynamic() || valueType.isDynamic())
        return true;
    if (value.isInstance() && declared.isVykInstance() && declared.vykName()
        && value.as<VykInstance>()->vykClass->name == *declared.vykName())
        return true;
    if (value.isNull() && declared.name() == "void")
        return true;
    if (value.isList() && value.listObj()->items.empty() && declared.isList())
        return true;
    if (value.isNull() && options.assignedCheck && !nullable && declared.name() != DataType::kUndetermined) {
        if (!options.throwException)
            return false;
        throw VykProcessError(options.canNotNullError.value_or("value of " + variableName + " can not be null"),
                              scopeName, VykProcessErrorType::typeError);
    }
    if (value.isNull())
        return true;
    if ((value.kind() == Value::Kind::enumValue || value.kind() == Value::Kind::enumeration) && declared.isVykEnum())
        return true;
    DataType d = declared.withNullable(false);
    // The value's type must fit the declared one, as in Dart (a non-null value fits whatever its recorded nullability).
    if (valueType.withNullable(false).canAssignedTo(d))
        return true;
    if ((d.name() == "double" && valueType.name() == "int")
        || (d.name() == "num" && (valueType.name() == "int" || valueType.name() == "double"))
        || d.name() == DataType::kUndetermined)
        return true;
    if (!options.throwException)
        return false;
    throw VykProcessError(options.invalidDataTypeError.value_or("Can't assign " + DataType::dataTypeToCode(valueType)
                                                                + " to " + DataType::dataTypeToCode(d)),
                          scopeName, VykProcessErrorType::typeError);
}

DataType DataTypeProcessor::getDartTypeToDatatype(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::list: {
        std::vector<DataType> types;
        for (const Value &v : value.listObj()->items)
            types.push_back(getDartTypeToDatatype(v));
        return DataType::list(compatible(types));
    }
    case Value::Kind::set: {
        std::vector<DataType> types;
        for (auto &e : value.mapObj()->entries)
            types.push_back(getDartTypeToDatatype(e.first));
        return DataType::set(compatible(types));
    }
    case Value::Kind::map:
        return DataType::vykInstance("Map");
    case Value::Kind::test:
        return vyk::staticType(value);
    default:
        return vyk::valueDataType(value);
    }
}

DataType DataTypeProcessor::compatible(const std::vector<DataType> &types)
{
    std::unordered_set<DataType, DataTypeHash> set(types.begin(), types.end());
    if (set.size() == 1)
        return *set.begin();
    if (set.size() == 2 && set.count(DataType::intType()) && set.count(DataType::doubleType()))
        return DataType::numType();
    return DataType::dynamicType();
}

} // namespace brevane
