#include "compiler/argument_processor.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/datatype_processor.h"
#include "compiler/ide/suggestion.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

namespace brevane {

using vyk::Value;

namespace {

DataType::KnownTypes knownTypes()
{
    return DataType::KnownTypes{
        [](const std::string &n) { return Processor::classes().count(n) > 0; },
        [](const std::string &n) { return Processor::enums().count(n) > 0; },
    };
}

std::string typeText(const DataType &t)
{
    try {
        return DataType::dataTypeToCode(t.withNullable(false));
    } catch (...) {
        return t.toString();
    }
}

std::string valueTypeText(const Value &v)
{
    return v.isNull() ? std::string("Null") : typeText(vyk::valueDataType(v));
}

bool isIdentifier(const std::string &text)
{
    if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    for (char c : text) {
        if (!CodeOperations::isVariableChar(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// "name:value" at the top level of an argument text.
std::optional<std::pair<std::string, std::string>> namedArgument(const std::string &text)
{
    auto parts = CodeOperations::splitBy(text, ':');
    if (parts.size() != 2 || !isIdentifier(parts[0]))
        return std::nullopt;
    return std::make_pair(parts[0], parts[1]);
}

// The "=" that starts a default: at the top level, outside texts, and not part
// of "==", "!=", "<=", ">=" or "=>" (so "c=1==1" has the default "1==1").
std::optional<size_t> defaultSign(const std::string &text)
{
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"')
            quote = c;
        else if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (c == '=' && depth == 0) {
            char prev = i ? text[i - 1] : 0;
            char next = i + 1 < text.size() ? text[i + 1] : 0;
            if (next == '=' || next == '>' || prev == '=' || prev == '!' || prev == '<' || prev == '>')
                continue;
            return i;
        }
    }
    return std::nullopt;
}

Value evaluate(Processor &scope, const std::string &text, const ProcessorConfig &config, int position)
{
    return scope.process(text, config, position).value;
}

} // namespace

bool ArgumentProcessor::fits(const Value &value, const DataType &type, bool nullable)
{
    if (value.isNull())
        return nullable || type.nullable() || type.isDynamic() || vyk::valueMatchesType(value, type, nullable);
    if (value.isInt() && (type.name() == "double" || type.name() == "num"))
        return true;
    return vyk::valueMatchesType(value, type, nullable);
}

VykProcessError ArgumentProcessor::missingArgument(const std::string &functionName, const std::string &parameterName)
{
    return VykProcessError("Missing argument \"" + parameterName + "\" in function " + functionName, functionName,
                           VykProcessErrorType::syntaxError);
}

VykProcessError ArgumentProcessor::mismatch(const std::string &functionName, const std::string &parameterName,
                                            const DataType &expected, const std::string &gotText)
{
    return VykProcessError("Invalid Argument \"" + parameterName + "\". expected \"" + typeText(expected)
                               + "\" but got \"" + gotText + "\" in function " + functionName,
                           functionName, VykProcessErrorType::typeError);
}

VykProcessError ArgumentProcessor::unknownNamedArgument(const std::string &functionName, const std::string &name)
{
    return VykProcessError("No named parameter \"" + name + "\" in function " + functionName, functionName,
                           VykProcessErrorType::syntaxError);
}

std::shared_ptr<VykVariable> ArgumentProcessor::getCompatibleVarForThis(const std::string &name,
                                                                        const VariableFactories *variables,
                                                                        const std::string &scopeName)
{
    if (!variables)
        throw VykProcessError("Wrong use of keyword \"this\"", scopeName, VykProcessErrorType::syntaxError);
    for (auto &entry : *variables) {
        if (entry.first == name)
            return entry.second();
    }
    throw VykProcessError("Invalid use of \"this\", No variable " + name + " exist", scopeName,
                          VykProcessErrorType::referenceError);
}

std::vector<VykArgument> ArgumentProcessor::processArgumentDefinition(int line, const std::shared_ptr<Processor> &scope,
                                                                      std::vector<std::string> texts,
                                                                      const ProcessorConfig &config,
                                                                      const VariableFactories *variables)
{
    std::vector<VykArgument> out;
    if (texts.empty())
        return out;
    const std::string scopeName = scope ? scope->name : std::string();
    std::vector<std::pair<std::string, VykArgumentType>> items;
    std::string last = CodeOperations::trim(texts.back());
    VykArgumentType groupKind = VykArgumentType::placed;
    if (!last.empty() && (last.front() == '{' || last.front() == '[')) {
        char close = last.front() == '{' ? '}' : ']';
        if (last.size() < 2 || last.back() != close)
            throw VykProcessError(std::string("Missing \"") + close + "\" in the parameters", scopeName,
                                  VykProcessErrorType::syntaxError);
        groupKind = last.front() == '{' ? VykArgumentType::optionalNamed : VykArgumentType::optionalPlaced;
        texts.pop_back();
    } else {
        last.clear();
    }
    for (auto &t : texts)
        items.emplace_back(CodeOperations::trim(t), VykArgumentType::placed);
    if (groupKind != VykArgumentType::placed) {
        for (auto &segment : CodeOperations::splitBy(last.substr(1, last.size() - 2), ',')) {
            std::string s = CodeOperations::trim(segment);
            if (!s.empty())
                items.emplace_back(s, groupKind);
        }
    }
    const auto known = knownTypes();
    for (auto &[text, kind] : items) {
        std::string declaration = text;
        std::optional<std::string> defaultText;
        bool required = false;
        if (kind != VykArgumentType::placed) {
            if (auto sign = defaultSign(text)) {
                declaration = CodeOperations::trim(text.substr(0, *sign));
                defaultText = CodeOperations::trim(text.substr(*sign + 1));
                if (defaultText->empty())
                    throw VykProcessError("Missing default value of \"" + declaration + "\"", scopeName,
                                          VykProcessErrorType::syntaxError);
            }
            // Dart's `required` makes a named parameter mandatory.
            if (kind == VykArgumentType::optionalNamed && declaration.rfind("required@", 0) == 0) {
                declaration = declaration.substr(9);
                required = true;
            }
        }
        std::shared_ptr<VykVariable> thisVar;
        if (declaration.rfind("this.", 0) == 0)
            thisVar = getCompatibleVarForThis(declaration.substr(5), variables, scopeName);
        std::optional<VykValue> declared;
        if (!thisVar)
            declared = DataTypeProcessor::getVykValueFromCode(declaration, known, scopeName);
        VykArgument a;
        a.argumentType = kind;
        a.required = required;
        if (thisVar) {
            a.name = declaration;
            a.dataType = thisVar->dataType;
            a.nullable = thisVar->nullable;
        } else {
            a.name = declared && declared->variableName ? *declared->variableName : declaration;
            a.dataType = declared && declared->dataType ? *declared->dataType : DataType::dynamicType();
            a.nullable = declared ? declared->nullable : false;
        }
        if (!thisVar && !isIdentifier(a.name))
            throw VykProcessError("Invalid parameter \"" + text + "\"", scopeName, VykProcessErrorType::syntaxError);
        if (defaultText) {
            if (!scope)
                throw VykProcessError("Processor not found.", scopeName, VykProcessErrorType::internalError);
            a.defaultValue = evaluate(*scope, *defaultText, config, line);
        }
        out.push_back(std::move(a));
    }
    return out;
}

std::vector<Value> ArgumentProcessor::bind(const VykFunction &function, const std::vector<Value> &positional,
                                           const std::vector<std::pair<std::string, Value>> &named)
{
    std::vector<Value> slots(function.arguments.size());
    size_t next = 0;
    for (size_t i = 0; i < function.arguments.size(); ++i) {
        const VykArgument &a = function.arguments[i];
        Value v;
        std::string got;
        if (a.argumentType != VykArgumentType::optionalNamed) {
            if (next < positional.size()) {
                v = positional[next++];
                got = valueTypeText(v);
            } else if (a.argumentType == VykArgumentType::placed) {
                throw missingArgument(function.name, a.name);
            } else {
                v = a.defaultValue;
                got = v.isNull() ? typeText(a.dataType) : valueTypeText(v);
            }
            if (vyk::isCheck() && !v.isTest()) {
                DataType t = v.isNull() ? a.dataType : vyk::valueDataType(v);
                v = vyk::testValue(t, t.nullable());
            }
            if (!fits(v, a.dataType, a.nullable))
                throw mismatch(function.name, a.name, a.dataType, got);
        } else {
            const std::string n = a.argName();
            const Value *given = nullptr;
            for (auto &entry : named) {
                if (entry.first == n)
                    given = &entry.second;
            }
            if (!given) {
                if (a.required)
                    throw missingArgument(function.name, a.name);
                slots[i] = a.defaultValue;
                continue;
            }
            v = *given;
            if (!fits(v, a.dataType, a.nullable))
                throw mismatch(function.name, a.name, a.dataType, valueTypeText(v));
        }
        if (v.isInt() && a.dataType.name() == "double")
            v = Value::floating(static_cast<double>(v.asInt()));
        slots[i] = std::move(v);
    }
    // As in Dart, a call may not pass more than the function takes.
    if (next < positional.size())
        throw VykProcessError("Too many positional arguments in function " + function.name + ": expected "
                                  + std::to_string(next) + ", got " + std::to_string(positional.size()),
                              function.name, VykProcessErrorType::syntaxError);
    for (auto &entry : named) {
        bool known = false;
        for (auto &a : function.arguments)
            known = known || (a.argumentType == VykArgumentType::optionalNamed && a.argName() == entry.first);
        if (!known)
            throw unknownNamedArgument(function.name, entry.first);
    }
    return slots;
}

std::vector<Value> ArgumentProcessor::process(const VykFunction &function, int position, Processor &scope,
                                              const std::vector<std::string> &argumentTexts,
                                              const ProcessorConfig &config)
{
    std::vector<Value> positional;
    std::vector<std::pair<std::string, Value>> named;
    // While the texts are evaluated in a suggestion run, the named
    // parameters not given yet are offered.
    std::shared_ptr<SuggestionConfig> saved = scope.suggestionConfig;
    if (scope.isSuggestionEnable()) {
        auto pending = std::make_shared<NamedParameterSuggestion>();
        for (auto &a : function.arguments) {
            bool given = false;
            for (auto &text : argumentTexts) {
                auto pair = namedArgument(text);
                given = given || (pair && pair->first == a.argName());
            }
            if (a.argumentType == VykArgumentType::optionalNamed && !given)
                pending->names.push_back(a.argName() + ":");
        }
        scope.suggestionConfig = std::make_shared<SuggestionConfig>(SuggestionConfig{pending});
    }
    struct Restore {
        Processor &scope;
        std::shared_ptr<SuggestionConfig> saved;
        ~Restore() { scope.suggestionConfig = saved; }
    } restore{scope, saved};
    for (const std::string &text : argumentTexts) {
        auto pair = namedArgument(text);
        Value v = evaluate(scope, pair ? pair->second : text, config, position);
        if (pair)
            named.emplace_back(pair->first, std::move(v));
        else
            positional.push_back(std::move(v));
    }
    return bind(function, positional, named);
}

} // namespace brevane
