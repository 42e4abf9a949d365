#pragma once

// One REST endpoint of a project: its request (address, method, headers,
// body) as texts of the app language, its arguments in a scope of its own,
// and its checks. The stored document is kept whole, so that fields this
// model does not read yet survive a round trip.

#include "common/json.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brevane {

class Processor;

struct ApiValidationError {
    std::string message;
    bool isError = true;

    bool operator==(const ApiValidationError &) const = default;
};

struct HeaderTile {
    std::string key;
    std::string value;
};

enum class FormDataPartKind { text, file };

struct FormDataPart {
    std::string name;
    FormDataPartKind kind = FormDataPartKind::text;
    std::string value;
};

// The body of a request: "Raw" (an expression that gives a map),
// "FormData" (parts) or "UrlEncoded" (fields).
struct BodyModel {
    std::string type = "Raw";
    std::string code = "{}";
    std::vector<FormDataPart> parts;
    std::vector<std::pair<std::string, std::string>> fields;

    // Fails with "Type <type> not found" for an unknown kind.
    static BodyModel fromJson(const Json &json);
    Json toJson() const;
    bool isRaw() const { return type == "Raw"; }
    bool isFormData() const { return type == "FormData"; }
    bool isUrlEncoded() const { return type == "UrlEncoded"; }
    // The Dart expression the exported request sends.
    std::string declareCode() const;
    // Trimmed values of the file parts that name an argument.
    std::vector<std::string> fileArguments() const;
};

class ApiDataModel {
public:
    // The endpoint's scope is made under `parent` (normally the group's).
    ApiDataModel(std::string name, std::string baseURL, std::string method, BodyModel body,
                 std::vector<HeaderTile> header, const std::shared_ptr<Processor> &parent,
                 std::optional<std::string> id = std::nullopt);
    ~ApiDataModel();
    ApiDataModel(const ApiDataModel &) = delete;
    ApiDataModel &operator=(const ApiDataModel &) = delete;

    // Fails with a type error naming the endpoint document and the key.
    static std::shared_ptr<ApiDataModel> fromJson(const Json &json, const std::shared_ptr<Processor> &parent);
    Json toJson() const;
    // Same id, a new scope under `parent`, arguments copied into it.
    std::shared_ptr<ApiDataModel> clone(const std::shared_ptr<Processor> &parent) const;

    Processor *processor() const { return m_processor.get(); }
    const std::shared_ptr<Processor> &sharedProcessor() const { return m_processor; }
    std::vector<std::string> argumentNames() const;

    // Errors and warnings; evaluates the templates and the body code.
    std::vector<ApiValidationError> validate() const;
    // The static subset that keeps an endpoint out of an export.
    std::vector<ApiValidationError> exportBlockingValidationErrors() const;
    // Rewrites references to state the exported endpoint cannot reach;
    // true when anything changed.
    bool sanitizeStateReferences(const std::set<std::string> &appStateNames,
                                 const std::set<std::string> &groupVariableNames);

    bool hasStaleResultPath() const;
    std::string resultLabel() const;

    std::string id;
    std::string name;
    std::string baseURL;
    std::string method;
    std::vector<HeaderTile> header;
    BodyModel body;
    Json mockResponse;  // null: none; previews answer with it
    Json schemaModel;   // null: none
    std::vector<std::string> resultPath;
    std::vector<std::string> processErrors;

private:
    std::vector<ApiValidationError> formDataErrors() const;
    std::vector<std::string> templateErrors(const std::string &text) const;
    std::optional<std::string> bodyParseError() const;

    std::shared_ptr<Processor> m_processor;
    Json m_document = Json::object();
    // What was read, to write back unchanged entries as they were stored.
    std::vector<std::pair<std::string, Json>> m_storedArguments;
    Json m_storedHeader;
    Json m_storedBody;
};

using ApiDataPtr = std::shared_ptr<ApiDataModel>;

// Removes references to interpreter namespaces that an exported endpoint
// cannot resolve: code references become null, template interpolations go.
struct StateReferenceSanitizer {
    static const std::vector<std::string> &stateNamespaces();
    static std::string sanitizeCode(const std::string &code, const std::set<std::string> &localNames,
                                    const std::set<std::string> &appStateNames);
    static std::string sanitizeStringContent(const std::string &text, const std::set<std::string> &localNames,
                                             const std::set<std::string> &appStateNames);
};

} // namespace brevane
