#include "models/variable_model.h"
#include "common/text_utils.h"

#include "common/app_exception.h"
#include "common/logger.h"
#include "compiler/processor/processor.h"
#include "models/document_reading.h"
#include "models/model_scopes.h"

#include <algorithm>

namespace brevane {

namespace {
constexpr std::string_view kVariableDocument = "variable";

bool quotedWith(std::string_view text, char quote)
{
    return text.size() >= 2 && text.front() == quote && text.back() == quote;
}

std::string escapeLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n' || text[i] == '\r')
            out += "\\n";
        else
            out += text[i];
    }
    return out;
}

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Finds the words true, false and null standing alone, and the text left
// once they are removed.
std::vector<std::string> boolWords(std::string_view text, std::string &rest)
{
    static constexpr std::string_view words[] = {"true", "false", "null"};
    std::vector<std::string> found;
    size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        if (i == 0 || !isWordChar(text[i - 1])) {
            for (std::string_view w : words) {
                const size_t end = i + w.size();
                if (text.substr(i, w.size()) == w && (end == text.size() || !isWordChar(text[end]))) {
                    found.emplace_back(w);
                    i = end;
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            rest += text[i++];
    }
    return found;
}

bool isIgnoredAroundBool(std::string_view text, size_t &i)
{
    static constexpr std::string_view typographic[] = {"\u201C", "\u201D", "\u2018", "\u2019"};
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == ';') {
        i += 1;
        return true;
    }
    for (std::string_view t : typographic) {
        if (text.substr(i, t.size()) == t) {
            i += t.size();
            return true;
        }
    }
    return false;
}
} // namespace

VariableModel::VariableModel(std::string name_, DataType dataType_, Options options)
    : VykVariable(std::move(name_), vyk::valueFromJson(options.value), std::move(dataType_), options.isFinal,
                  options.nullable),
      description(std::move(options.description)),
      deletable(options.deletable),
      uiAttached(options.uiAttached),
      isDynamic(options.isDynamic)
{
    retainOnProcessDestroy = options.retainOnProcessDestroy;
    getCall = std::move(options.getCall);
    setCall = std::move(options.setCall);
    m_initialValue = normalizeInitialValueCode(options.initialValue, dataType);
}

void VariableModel::initialize(Processor &scope, bool throwOnProcessorError)
{
    std::optional<VykProcessError> remembered;
    ProcessorConfig config;
    config.singleLineProcess = true;
    config.returnOutput = true;
    config.onError = [&](const VykProcessError &e) {
        if (throwOnProcessorError) {
            if (!remembered)
                remembered = e;
            return;
        }
        debugPrint("Error in VariableModel.fromJson: NAME: " + name + " CODE: \"" + m_initialValue + "\" " + e.message());
    };
    VykCacheValue result;
    try {
        Processor::ExecuteOptions options;
        options.config = config;
        result = scope.executeCode(m_initialValue.empty() ? std::string("null") : m_initialValue, options);
    } catch (const VykProcessError &e) {
        // Syntax errors end the run before any statement reports.
        if (!throwOnProcessorError) {
            config.onError(e);
            return;
        }
        if (!remembered)
            remembered = e;
    }
    if (remembered)
        throw *remembered;
    const DataType wanted = dataType.withNullable(nullable);
    if (!result.dataType.canAssignedTo(wanted))
        throw VykProcessError("Type mismatch in variable " + name + ", expected " + dataType.toString() + " but got "
                                  + result.dataType.toString(),
                              scope.name, VykProcessErrorType::typeError);
    storedValue = result.value;
    initialized = true;
}

Json VariableModel::valueJson() const
{
    if (storedValue.isNull() || storedValue.isTest())
        return Json();
    Json json = vyk::valueToJson(storedValue);
    if (json.is_null())
        return vyk::valueToCode(storedValue);
    return json;
}

namespace {
// Reading evaluates the initial value in the system scope; an interpreter
// error leaves the variable without a value.
template<class V>
void initializeRead(V &variable, const std::string &prefix, bool withCode)
{
    try {
        variable.initialize(*systemScope(), true);
    } catch (const VykProcessError &e) {
        debugPrint(prefix + "NAME:" + variable.name
                   + (withCode ? " CODE: \"" + variable.initialValue() + "\" " : std::string(" ")) + e.message());
    }
}
} // namespace

void initializeReadVariable(VariableModel &variable, std::string_view prefix, bool withCode)
{
    initializeRead(variable, std::string(prefix), withCode);
}

std::string VariableModel::normalizeInitialValueCode(std::string_view code, const DataType &type)
{
    std::string text = trimmedText(code);
    if (text == "null")
        return text;
    if (type == DataType::stringType()) {
        if (text.empty())
            return "\"\"";
        if (quotedWith(text, '\'') || quotedWith(text, '"'))
            return escapeLineBreaks(text);
        const std::string encoded = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        std::string out;
        out.reserve(encoded.size() + 4);
        for (char c : encoded) {
            if (c == '$')
                out += '\\';
            out += c;
        }
        return out;
    }
    if (quotedWith(text, '"') || quotedWith(text, '\''))
        text = text.substr(1, text.size() - 2);
    if (text.rfind("const ", 0) == 0)
        text.erase(0, 6);
    if (type == DataType::boolType()) {
        std::string rest;
        const auto words = boolWords(text, rest);
        size_t i = 0;
        bool onlyIgnored = true;
        while (i < rest.size() && onlyIgnored)
            onlyIgnored = isIgnoredAroundBool(rest, i);
        if (!words.empty() && onlyIgnored
            && std::all_of(words.begin(), words.end(), [&](const std::string &w) { return w == words.front(); }))
            return words.front();
    }
    return text;
}

DataType VariableModel::dataTypeFromJson(const Json &json)
{
    const Json &stored = jsonMember(json, "dataType");
    if (stored.is_null())
        return DataType::doubleType();
    if (stored.is_object()) {
        try {
            return DataType::fromJson(stored);
        } catch (const AppException &e) {
            throw AppException("Type error in variable: \"dataType\": " + std::string(e.what()));
        }
    }
    if (stored.is_string()) {
        auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            return s;
        };
        const std::string wanted = lower(stored.get<std::string>());
        for (const DataType &basic : DataType::values())
            if (lower(basic.toString()) == wanted || lower(basic.name()) == wanted)
                return basic;
    }
    throwTypeError(kVariableDocument, "dataType", "a type map or the name of a basic type");
}

std::string VariableModel::valueToCode(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string: {
        std::string out = "'";
        for (char c : value.get_ref<const std::string &>()) {
            if (c == '\\' || c == '\'')
                out += '\\';
            out += c;
        }
        return out + "'";
    }
    case Json::value_t::array: {
        std::string out = "[";
        bool first = true;
        for (const Json &item : value) {
            if (!first)
                out += ", ";
            first = false;
            out += valueToCode(item);
        }
        return out + "]";
    }
    case Json::value_t::object: {
        std::string out = "{";
        bool first = true;
        for (const auto &[key, item] : value.items()) {
            if (!first)
                out += ", ";
            first = false;
            out += valueToCode(Json(key)) + ": " + valueToCode(item);
        }
        return out + "}";
    }
    case Json::value_t::null:
        return "null";
    default:
        return value.dump();
    }
}

std::string VariableModel::initialCodeFromJson(const Json &json, const DataType &type)
{
    const Json &initial = jsonMember(json, "initialValue");
    std::string code;
    if (!initial.is_null())
        code = initial.is_string() ? initial.get<std::string>() : initial.dump();
    else
        code = valueToCode(jsonHas(json, "value") ? jsonMember(json, "value") : Json(""));
    return normalizeInitialValueCode(code, type);
}

std::shared_ptr<VariableModel> VariableModel::fromJson(const Json &json)
{
    DataType type = dataTypeFromJson(json);
    Options o;
    o.initialValue = initialCodeFromJson(json, type);
    o.deletable = strictOptBool(json, "deletable", kVariableDocument).value_or(true);
    o.uiAttached = strictOptBool(json, "uiAttached", kVariableDocument).value_or(false);
    o.isFinal = strictOptBool(json, "isFinal", kVariableDocument).value_or(false);
    o.nullable = strictOptBool(json, "nullable", kVariableDocument).value_or(false);
    o.description = strictOptString(json, "description", kVariableDocument);
    auto variable = std::make_shared<VariableModel>(requireString(json, "name", kVariableDocument), std::move(type), std::move(o));
    initializeRead(*variable, "VariableModel.fromJson: ", true);
    return variable;
}

Json VariableModel::variableJson() const
{
    Json json = Json::object();
    json["name"] = name;
    json["value"] = valueJson();
    json["deletable"] = deletable;
    json["description"] = description ? Json(*description) : Json();
    json["dataType"] = dataType.toJson();
    json["uiAttached"] = uiAttached;
    json["initialValue"] = m_initialValue;
    json["isFinal"] = isFinal;
    json["nullable"] = nullable;
    return json;
}

Json VariableModel::toJson() const
{
    return variableJson();
}

std::string VariableModel::dartDeclarationCode() const
{
    if (isDynamic)
        return "late " + DataType::dataTypeToCode(dataType) + " " + name + ";";
    const DataType declared = effectiveNullable() ? dataType.withNullable(true) : dataType;
    return std::string(isFinal ? "final" : "") + " " + DataType::dataTypeToCode(declared) + " " + name + " = "
           + (m_initialValue.empty() ? std::string("null") : m_initialValue) + ";";
}

std::shared_ptr<VariableModel> VariableModel::copyWith(const Changes &changes) const
{
    Options o;
    o.deletable = deletable;
    o.description = description;
    o.initialValue = changes.initialValue.value_or(m_initialValue);
    o.isDynamic = isDynamic;
    o.isFinal = isFinal;
    o.nullable = changes.nullable.value_or(nullable);
    o.retainOnProcessDestroy = retainOnProcessDestroy;
    o.uiAttached = uiAttached;
    o.getCall = changes.getCall.value_or(getCall);
    o.setCall = changes.setCall.value_or(setCall);
    auto copy = std::make_shared<VariableModel>(changes.name.value_or(name), changes.dataType.value_or(dataType), std::move(o));
    copy->storedValue = storedValue;
    copy->initialized = initialized;
    return copy;
}

std::shared_ptr<VariableModel> VariableModel::cloneVariable() const
{
    return copyWith({});
}

} // namespace brevane
