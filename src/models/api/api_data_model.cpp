#include "models/api/api_data_model.h"
#include "common/text_utils.h"

#include "common/app_exception.h"
#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_mode_guard.h"
#include "models/document_reading.h"
#include "models/model_time.h"
#include "models/variable_model.h"

#include <algorithm>

namespace brevane {

namespace {

constexpr const char *kDocument = "endpoint document";

// A single-quoted Dart text whose interpolations stay live.
std::string textLiteral(const std::string &text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\'')
            out += "\\'";
        else
            out += c;
    }
    return out + "'";
}

// A quoted form-data part name: nothing in it is interpolated.
std::string quotedName(const std::string &name)
{
    std::string out = "'";
    for (char c : trimmedText(name)) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\'' || c == '$')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "'";
}

bool isIdentStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isIdentPart(char c)
{
    return isIdentStart(c) || (c >= '0' && c <= '9');
}

size_t identEnd(const std::string &text, size_t from)
{
    while (from < text.size() && isIdentPart(text[from]))
        ++from;
    return from;
}

// The index just after the closing brace of a `${` whose expression starts
// at `from` (the end of the text when none closes it), and the brace's index.
size_t matchingBrace(const std::string &text, size_t from)
{
    int depth = 1;
    for (size_t k = from; k < text.size(); ++k) {
        if (text[k] == '{')
            ++depth;
        else if (text[k] == '}' && --depth == 0)
            return k;
    }
    return text.size();
}

// Raw body code with every `${expr}` outside a string replaced by expr.
std::string stripBareInterpolations(const std::string &code)
{
    std::string out;
    char quote = 0;
    for (size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (quote) {
            if (c == '\\' && i + 1 < code.size()) {
                out += code.substr(i, 2);
                i += 2;
                continue;
            }
            if (c == quote)
                quote = 0;
            out += c;
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            out += c;
            ++i;
        } else if (c == '$' && i + 1 < code.size() && code[i + 1] == '{') {
            const size_t close = matchingBrace(code, i + 2);
            out += code.substr(i + 2, close - (i + 2));
            i = close < code.size() ? close + 1 : close;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

struct Evaluation {
    std::vector<std::string> errors;
    std::optional<vyk::Value> value;
};

// One expression in the scope; every reported interpreter error is kept.
Evaluation evaluate(Processor &scope, const std::string &code)
{
    Evaluation result;
    RunModeGuard mode;
    ProcessorConfig config;
    config.singleLineProcess = true;
    config.returnOutput = true;
    config.onError = [&result](const VykProcessError &e) { result.errors.push_back(e.message()); };
    Processor::ExecuteOptions options;
    options.config = config;
    try {
        result.value = scope.executeCode(code, options).value;
    } catch (const VykProcessError &e) {
        if (result.errors.empty())
            result.errors.push_back(e.message());
    } catch (const std::exception &e) {
        if (result.errors.empty())
            result.errors.push_back(e.what());
    }
    return result;
}

const Json *fieldAt(const Json &schema, const std::vector<std::string> &path)
{
    if (path.empty() || !schema.is_object())
        return nullptr;
    const Json *node = &schema;
    for (const std::string &key : path) {
        if (!node || jsonString(*node, "type") != "object")
            return nullptr;
        const Json *next = nullptr;
        for (const Json &field : jsonArray(*node, "fields"))
            if (field.is_object() && jsonString(field, "name") == key) {
                next = &field;
                break;
            }
        node = next;
    }
    return node;
}

void checkSchema(const Json &schema, int depth = 0)
{
    if (depth > 256)
        throw AppException("Type error in endpoint document: \"schemaModel\" is nested too deeply");
    if (!schema.is_object())
        throwTypeError(kDocument, "schemaModel", "a map");
    requireString(schema, "type", "endpoint schema");
    requireString(schema, "name", "endpoint schema");
    if (const Json *fields = strictOptList(schema, "fields", "endpoint schema"))
        for (const Json &field : *fields)
            checkSchema(field, depth + 1);
}

} // namespace

// ---- bodies

BodyModel BodyModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throwTypeError(kDocument, "body", "a map");
    const Json &type = jsonMember(json, "type");
    BodyModel body;
    body.type = type.is_string() ? type.get<std::string>() : "";
    if (body.type == "Raw") {
        body.code = requireString(json, "code", "endpoint body");
    } else if (body.type == "FormData") {
        body.code.clear();
        if (const Json &parts = jsonMember(json, "parts"); parts.is_array()) {
            for (const Json &part : parts)
                if (part.is_object())
                    body.parts.push_back({jsonText(jsonMember(part, "name")),
                                          jsonMember(part, "kind") == Json("file") ? FormDataPartKind::file
                                                                                   : FormDataPartKind::text,
                                          jsonText(jsonMember(part, "value"))});
        } else if (const Json &fields = jsonMember(json, "fields"); fields.is_object()) {
            for (const auto &[key, value] : fields.items())
                body.parts.push_back({key, FormDataPartKind::text, jsonText(value)});
        }
    } else if (body.type == "UrlEncoded") {
        body.code.clear();
        if (const Json &fields = jsonMember(json, "fields"); fields.is_object())
            for (const auto &[key, value] : fields.items())
                body.fields.emplace_back(key, jsonText(value));
    } else {
        throw AppException("Type " + (type.is_string() ? body.type : type.is_null() ? "null" : type.dump()) +
                           " not found");
    }
    return body;
}

Json BodyModel::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    if (isRaw()) {
        json["code"] = code;
    } else if (isFormData()) {
        Json list = Json::array();
        for (const FormDataPart &p : parts)
            list.push_back(Json{{"name", p.name}, {"kind", p.kind == FormDataPartKind::file ? "file" : "text"},
                                {"value", p.value}});
        json["parts"] = std::move(list);
    } else if (isUrlEncoded()) {
        Json map = Json::object();
        for (const auto &[key, value] : fields)
            map[key] = value;
        json["fields"] = std::move(map);
    }
    return json;
}

std::vector<std::string> BodyModel::fileArguments() const
{
    std::vector<std::string> out;
    if (!isFormData())
        return out;
    for (const FormDataPart &p : parts) {
        const std::string value = trimmedText(p.value);
        if (p.kind == FormDataPartKind::file && !value.empty()
            && std::find(out.begin(), out.end(), value) == out.end())
            out.push_back(value);
    }
    return out;
}

std::string BodyModel::declareCode() const
{
    if (isRaw())
        return stripBareInterpolations(CodeOperations::trim(code).empty() ? std::string("{}") : code);
    if (isUrlEncoded()) {
        if (fields.empty())
            return "{}";
        std::string out = "{";
        for (size_t i = 0; i < fields.size(); ++i) {
            const auto escape = [](const std::string &text) {
                std::string e;
                for (char c : text) {
                    if (c == '\\')
                        e += "\\\\";
                    else if (c == '\'')
                        e += "\\'";
                    else
                        e += c;
                }
                return e;
            };
            out += (i ? ", '" : "'") + escape(fields[i].first) + "': '" + escape(fields[i].second) + "'";
        }
        return out + "}";
    }
    std::vector<std::string> texts, files;
    for (const FormDataPart &p : parts) {
        if (trimmedText(p.name).empty())
            continue;
        if (p.kind == FormDataPartKind::text)
            texts.push_back("MapEntry(" + quotedName(p.name) + ", " + textLiteral(p.value) + ")");
        else if (const std::string value = trimmedText(p.value); !value.empty())
            files.push_back("if (" + value + " != null) MapEntry(" + quotedName(p.name) + ", " + value + ")");
    }
    const auto join = [](const std::vector<std::string> &items) {
        std::string out;
        for (const auto &item : items)
            out += (out.empty() ? "" : ", ") + item;
        return out;
    };
    std::string out = "FormData()";
    if (!texts.empty())
        out += "..fields.addAll([" + join(texts) + "])";
    if (!files.empty())
        out += "..files.addAll([" + join(files) + "])";
    return out;
}

// ---- the endpoint

ApiDataModel::ApiDataModel(std::string name_, std::string baseURL_, std::string method_, BodyModel body_,
                           std::vector<HeaderTile> header_, const std::shared_ptr<Processor> &parent,
                           std::optional<std::string> id_)
    : id(id_ ? std::move(*id_) : randomId()),
      name(std::move(name_)),
      baseURL(std::move(baseURL_)),
      method(std::move(method_)),
      header(std::move(header_)),
      body(std::move(body_))
{
    Processor::BuildOptions build;
    build.parent = parent;
    build.weak = true;
    build.onEvent = [this](const ProcessorEvent &event) {
        if (auto *e = dynamic_cast<const ProcessErrorEvent *>(&event))
            processErrors.push_back(e->error.message());
    };
    m_processor = Processor::build("api_" + std::to_string(microsSinceEpoch(dateTimeNow()) / 1000), build);
}

ApiDataModel::~ApiDataModel()
{
    // The scope may be held elsewhere a little longer; it must not report here.
    if (m_processor)
        m_processor->onEvent = [](const ProcessorEvent &) {};
}

std::shared_ptr<ApiDataModel> ApiDataModel::fromJson(const Json &json, const std::shared_ptr<Processor> &parent)
{
    if (!json.is_object())
        throw AppException("Type error in endpoint document: it must be a map");
    const Json *arguments = strictOptList(json, "arguments", kDocument);
    std::string baseURL = requireString(json, "baseURL", kDocument);
    std::string method = requireString(json, "method", kDocument);
    std::string name = requireString(json, "name", kDocument);
    std::vector<HeaderTile> header;
    if (const Json *list = strictOptList(json, "header", kDocument)) {
        for (const Json &entry : *list) {
            if (!entry.is_object())
                throwTypeError(kDocument, "header", "a list of maps");
            header.push_back({requireString(entry, "key", "endpoint header"), requireString(entry, "value", "endpoint header")});
        }
    }
    if (!jsonMember(json, "body").is_object())
        throwTypeError(kDocument, "body", "a map");
    BodyModel body = BodyModel::fromJson(jsonMember(json, "body"));
    if (!jsonMember(json, "ApiSettings").is_object())
        throwTypeError(kDocument, "ApiSettings", "a map");
    const Json &mock = jsonMember(json, "mockResponse");
    if (!mock.is_null() && !mock.is_object())
        throwTypeError(kDocument, "mockResponse", "a map");
    const Json &schema = jsonMember(json, "schemaModel");
    if (!schema.is_null())
        checkSchema(schema);

    auto api = std::make_shared<ApiDataModel>(std::move(name), std::move(baseURL), std::move(method), std::move(body),
                                              std::move(header), parent, strictOptString(json, "id", kDocument));
    if (arguments) {
        for (const Json &entry : *arguments) {
            if (!entry.is_object())
                throwTypeError(kDocument, "arguments", "a list of maps");
            requireString(entry, "name", "endpoint argument");
            VariablePtr variable = VariableModel::fromJson(entry);
            api->m_processor->variables.insert_or_assign(variable->name, variable);
            api->m_storedArguments.emplace_back(variable->name, entry);
        }
        Processor::structureChanged();
    }
    api->mockResponse = mock;
    api->schemaModel = schema;
    if (const Json &path = jsonMember(json, "resultPath"); path.is_array())
        for (const Json &key : path)
            api->resultPath.push_back(jsonText(key));
    api->m_document = json;
    api->m_storedHeader = jsonMember(json, "header");
    api->m_storedBody = jsonMember(json, "body");
    return api;
}

Json ApiDataModel::toJson() const
{
    Json json = m_document.is_object() ? m_document : Json::object();
    json["id"] = id;
    Json arguments = Json::array();
    for (const auto &entry : m_processor->variables) {
        // Plain names: lambdas cannot capture structured bindings everywhere.
        const auto &argument = entry.first;
        const auto &variable = entry.second;
        auto stored = std::find_if(m_storedArguments.begin(), m_storedArguments.end(),
                                   [&](const auto &entry) { return entry.first == argument; });
        if (stored != m_storedArguments.end() && variable)
            arguments.push_back(stored->second);
        else if (variable)
            arguments.push_back(variable->toJson());
    }
    json["arguments"] = std::move(arguments);
    json["baseURL"] = baseURL;
    json["method"] = method;
    json["name"] = name;
    Json headerJson = Json::array();
    for (const HeaderTile &tile : header)
        headerJson.push_back(Json{{"key", tile.key}, {"value", tile.value}});
    // Stored entries are written as they were while they say the same.
    bool sameHeader = m_storedHeader.is_array() && m_storedHeader.size() == header.size();
    for (size_t i = 0; sameHeader && i < header.size(); ++i)
        sameHeader = jsonMember(m_storedHeader[i], "key") == Json(header[i].key)
                  && jsonMember(m_storedHeader[i], "value") == Json(header[i].value);
    json["header"] = sameHeader ? m_storedHeader : headerJson;
    bool sameBody = false;
    if (m_storedBody.is_object()) {
        try {
            // The older form-data "fields" map is written as parts.
            sameBody = BodyModel::fromJson(m_storedBody).toJson() == body.toJson()
                    && !(body.isFormData() && !jsonMember(m_storedBody, "parts").is_array());
        } catch (const std::exception &) {
        }
    }
    json["body"] = sameBody ? m_storedBody : body.toJson();
    json["mockResponse"] = mockResponse.is_object() ? mockResponse : Json();
    json["ApiSettings"] = Json::object();
    json["schemaModel"] = schemaModel.is_object() ? schemaModel : Json();
    if (resultPath.empty())
        json.erase("resultPath");
    else
        json["resultPath"] = resultPath;
    return json;
}

std::shared_ptr<ApiDataModel> ApiDataModel::clone(const std::shared_ptr<Processor> &parent) const
{
    auto copy = std::make_shared<ApiDataModel>(name, baseURL, method, BodyModel::fromJson(body.toJson()), header,
                                               parent, id);
    for (const auto &[argument, variable] : m_processor->variables) {
        if (!variable)
            continue;
        if (auto *model = dynamic_cast<VariableModel *>(variable.get()))
            copy->m_processor->variables.insert_or_assign(argument, model->cloneVariable());
        else
            copy->m_processor->variables.insert_or_assign(argument, variable);
    }
    Processor::structureChanged();
    copy->mockResponse = mockResponse;
    copy->schemaModel = schemaModel;
    copy->resultPath = resultPath;
    copy->m_document = m_document;
    copy->m_storedArguments = m_storedArguments;
    copy->m_storedHeader = m_storedHeader;
    copy->m_storedBody = m_storedBody;
    return copy;
}

std::vector<std::string> ApiDataModel::argumentNames() const
{
    std::vector<std::string> names;
    for (const auto &[argument, variable] : m_processor->variables)
        names.push_back(argument);
    return names;
}

// ---- checks

std::vector<std::string> ApiDataModel::templateErrors(const std::string &text) const
{
    return evaluate(*m_processor, "\"" + text + "\"").errors;
}

std::optional<std::string> ApiDataModel::bodyParseError() const
{
    const auto errors = dart_syntax::checkDart("void _validateApiBody() { final dynamic body = " + body.declareCode() + "; }");
    if (errors.empty())
        return std::nullopt;
    return errors.front().message();
}

std::vector<ApiValidationError> ApiDataModel::formDataErrors() const
{
    std::vector<ApiValidationError> findings;
    if (!body.isFormData())
        return findings;
    for (const FormDataPart &part : body.parts) {
        if (trimmedText(part.name).empty()) {
            findings.push_back({"Form Data part name cannot be empty", true});
            continue;
        }
        if (part.kind == FormDataPartKind::file && !m_processor->variables.contains(trimmedText(part.value)))
            findings.push_back({"File part \"" + part.name + "\" needs an endpoint argument for its file", true});
    }
    return findings;
}

std::vector<ApiValidationError> ApiDataModel::validate() const
{
    std::vector<ApiValidationError> findings;
    if (trimmedText(name).empty())
        findings.push_back({"API endpoint name cannot be empty", true});
    if (trimmedText(baseURL).empty()) {
        findings.push_back({"Base URL cannot be empty", true});
    } else {
        for (const std::string &message : templateErrors(baseURL))
            findings.push_back({"Invalid Base URL expression: " + message, true});
    }
    for (const HeaderTile &tile : header) {
        const std::string quotedKey = "\"" + tile.key + "\"";
        if (trimmedText(tile.key).empty()) {
            findings.push_back({"Header key cannot be empty", false});
        } else {
            for (const std::string &message : templateErrors(tile.key))
                findings.push_back({"Invalid header key " + quotedKey + ": " + message, true});
        }
        if (trimmedText(tile.value).empty()) {
            findings.push_back({"Header value for key " + quotedKey + " cannot be empty", false});
        } else {
            for (const std::string &message : templateErrors(tile.value))
                findings.push_back({"Invalid header value for key " + quotedKey + ": " + message, true});
        }
    }
    if (trimmedText(method).empty())
        findings.push_back({"HTTP Method cannot be empty", true});
    if (body.isRaw()) {
        if (trimmedText(body.code).empty()) {
            findings.push_back({"Body code cannot be empty", false});
        } else if (auto parseError = bodyParseError()) {
            findings.push_back({"Invalid Body code expression: " + *parseError, true});
            return findings;
        } else {
            const Evaluation result = evaluate(*m_processor, body.code);
            for (const std::string &message : result.errors)
                findings.push_back({"Invalid Body code expression: " + message, true});
            if (result.errors.empty() && result.value && !result.value->isNull() && !result.value->isMap())
                findings.push_back({"API body must evaluate to a Map", true});
        }
    }
    for (ApiValidationError &finding : formDataErrors())
        findings.push_back(std::move(finding));
    if (hasStaleResultPath())
        findings.push_back({"Result field \"" + resultLabel() + "\" is no longer in the response schema", true});
    return findings;
}

std::vector<ApiValidationError> ApiDataModel::exportBlockingValidationErrors() const
{
    std::vector<ApiValidationError> findings;
    if (trimmedText(name).empty())
        findings.push_back({"API endpoint name cannot be empty", true});
    if (trimmedText(baseURL).empty())
        findings.push_back({"Base URL cannot be empty", true});
    if (trimmedText(method).empty())
        findings.push_back({"HTTP Method cannot be empty", true});
    if (body.isRaw() && !trimmedText(body.code).empty())
        if (auto parseError = bodyParseError())
            findings.push_back({"Invalid Body code expression: " + *parseError, true});
    for (ApiValidationError &finding : formDataErrors())
        findings.push_back(std::move(finding));
    return findings;
}

bool ApiDataModel::hasStaleResultPath() const
{
    return !resultPath.empty() && !fieldAt(schemaModel, resultPath);
}

std::string ApiDataModel::resultLabel() const
{
    if (resultPath.empty())
        return "response body";
    std::string label;
    for (const std::string &key : resultPath)
        label += (label.empty() ? "" : " \u203A ") + key;
    return label;
}

// ---- state references

bool ApiDataModel::sanitizeStateReferences(const std::set<std::string> &appStateNames,
                                           const std::set<std::string> &groupVariableNames)
{
    std::set<std::string> local = groupVariableNames;
    for (const std::string &argument : argumentNames())
        local.insert(argument);
    bool changed = false;
    if (std::string url = StateReferenceSanitizer::sanitizeStringContent(baseURL, local, appStateNames); url != baseURL) {
        baseURL = std::move(url);
        changed = true;
    }
    std::vector<HeaderTile> headers;
    bool headerChanged = false;
    for (const HeaderTile &tile : header) {
        HeaderTile next{StateReferenceSanitizer::sanitizeStringContent(tile.key, local, appStateNames),
                        StateReferenceSanitizer::sanitizeStringContent(tile.value, local, appStateNames)};
        headerChanged = headerChanged || next.key != tile.key || next.value != tile.value;
        headers.push_back(std::move(next));
    }
    if (headerChanged) {
        header = std::move(headers);
        changed = true;
    }
    if (body.isRaw()) {
        if (std::string code = StateReferenceSanitizer::sanitizeCode(body.code, local, appStateNames); code != body.code) {
            body.code = std::move(code);
            changed = true;
        }
    } else if (body.isFormData()) {
        bool partChanged = false;
        for (FormDataPart &part : body.parts) {
            if (part.kind != FormDataPartKind::text)
                continue;
            std::string value = StateReferenceSanitizer::sanitizeStringContent(part.value, local, appStateNames);
            partChanged = partChanged || value != part.value;
            part.value = std::move(value);
        }
        changed = changed || partChanged;
    } else if (body.isUrlEncoded()) {
        for (auto &[key, value] : body.fields) {
            std::string next = StateReferenceSanitizer::sanitizeStringContent(value, local, appStateNames);
            changed = changed || next != value;
            value = std::move(next);
        }
    }
    return changed;
}

namespace {

bool isNamespace(const std::string &word)
{
    const auto &names = StateReferenceSanitizer::stateNamespaces();
    return std::find(names.begin(), names.end(), word) != names.end();
}

// The index after the group opened at `from`, strings skipped; the end of
// the text when it never closes.
size_t consumeBalanced(const std::string &text, size_t from, char open, char close)
{
    int depth = 0;
    char quote = 0;
    for (size_t k = from; k < text.size(); ++k) {
        const char c = text[k];
        if (quote) {
            if (c == '\\')
                ++k;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"')
            quote = c;
        else if (c == open)
            ++depth;
        else if (c == close && --depth == 0)
            return k + 1;
    }
    return text.size();
}

size_t consumeSelectorChain(const std::string &text, size_t i)
{
    while (i < text.size()) {
        if (text[i] == '.' && i + 1 < text.size() && isIdentStart(text[i + 1]))
            i = identEnd(text, i + 1);
        else if (text[i] == '(')
            i = consumeBalanced(text, i, '(', ')');
        else if (text[i] == '[')
            i = consumeBalanced(text, i, '[', ']');
        else
            break;
    }
    return i;
}

size_t writeInterpolation(const std::string &text, size_t i, std::string &out, const std::set<std::string> &local,
                          const std::set<std::string> &appState)
{
    if (i + 1 < text.size() && text[i + 1] == '{') {
        const size_t close = matchingBrace(text, i + 2);
        const size_t end = close < text.size() ? close + 1 : close;
        const std::string expression = text.substr(i + 2, close - (i + 2));
        if (StateReferenceSanitizer::sanitizeCode(expression, local, appState) == expression)
            out += text.substr(i, end - i);
        return end;
    }
    if (i + 1 < text.size() && isIdentStart(text[i + 1])) {
        const size_t end = identEnd(text, i + 1);
        const std::string word = text.substr(i + 1, end - i - 1);
        if (isNamespace(word) && !local.count(word))
            return end;
    }
    out += '$';
    return i + 1;
}

} // namespace

const std::vector<std::string> &StateReferenceSanitizer::stateNamespaces()
{
    static const std::vector<std::string> names = {"appState", "pageState", "state",   "context",
                                                   "widget",   "params",    "pageParams", "actionOutputs"};
    return names;
}

std::string StateReferenceSanitizer::sanitizeStringContent(const std::string &text, const std::set<std::string> &local,
                                                           const std::set<std::string> &appState)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text.substr(i, 2);
            i += 2;
        } else if (text[i] == '$') {
            i = writeInterpolation(text, i, out, local, appState);
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string StateReferenceSanitizer::sanitizeCode(const std::string &code, const std::set<std::string> &local,
                                                  const std::set<std::string> &appState)
{
    std::string out;
    for (size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '"' || c == '\'') {
            out += c;
            ++i;
            while (i < code.size()) {
                const char d = code[i];
                if (d == '\\' && i + 1 < code.size()) {
                    out += code.substr(i, 2);
                    i += 2;
                } else if (d == '$') {
                    i = writeInterpolation(code, i, out, local, appState);
                } else {
                    out += d;
                    ++i;
                    if (d == c)
                        break;
                }
            }
            continue;
        }
        if (!isIdentStart(c)) {
            out += c;
            ++i;
            continue;
        }
        const size_t end = identEnd(code, i);
        const std::string word = code.substr(i, end - i);
        const char before = i > 0 ? code[i - 1] : '\0';
        bool replace = false;
        if (before != '.' && !(before >= '0' && before <= '9') && isNamespace(word) && !local.count(word)) {
            size_t next = end;
            while (next < code.size()
                   && (code[next] == ' ' || code[next] == '\t' || code[next] == '\n' || code[next] == '\r'))
                ++next;
            replace = next >= code.size() || (code[next] != ':' && code[next] != '(');
            if (replace && word == "appState" && end + 1 < code.size() && code[end] == '.'
                && isIdentStart(code[end + 1])) {
                const std::string member = code.substr(end + 1, identEnd(code, end + 1) - end - 1);
                replace = !appState.count(member);
            }
        }
        if (replace) {
            out += "null";
            i = consumeSelectorChain(code, end);
        } else {
            out += word;
            i = end;
        }
    }
    return out;
}

} // namespace brevane
