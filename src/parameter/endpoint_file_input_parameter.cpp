#include "parameter/endpoint_file_input_parameter.h"
#include "common/text_utils.h"

#include "models/api/api_data_model.h"
#include "models/api/api_group_model.h"
#include "models/project/project_model.h"
#include "parameter/user_project_collection.h"

#include <algorithm>

namespace brevane {
namespace {

bool contains(const std::vector<std::string> &list, const std::string &name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// An argument without a binding has its initial value; "null" or nothing
// means none.
bool hasDefault(const Json &argument)
{
    const Json &initial = jsonHas(argument, "initialValue") ? jsonMember(argument, "initialValue")
                                                            : jsonMember(argument, "value");
    if (initial.is_null())
        return false;
    const std::string text = trimmedText(jsonText(initial));
    return !text.empty() && text != "null";
}

bool isNullable(const Json &argument)
{
    if (jsonMember(argument, "nullable") == true)
        return true;
    const Json &stored = jsonMember(argument, "dataType");
    if (stored.is_object())
        return jsonMember(stored, "nullable") == true || jsonString(stored, "name") == "dynamic";
    const std::string type = trimmedText(jsonText(stored));
    return type == "dynamic" || (!type.empty() && type.back() == '?');
}

} // namespace

EndpointFileInputParameter::EndpointFileInputParameter(ParameterInfo info)
    : Parameter(std::string("upload using"), true, std::move(info))
{
    displayName = "upload using";
}

bool EndpointFileInputParameter::equals(const Parameter &other) const
{
    auto *o = dynamic_cast<const EndpointFileInputParameter *>(&other);
    return o && o->endpointId == endpointId && o->fileInput == fileInput;
}

std::optional<Json> EndpointFileInputParameter::endpoint(const VykProject *project) const
{
    if (!project)
        project = UserProjectCollection::openProject();
    if (!project || !project->apiGroupModel || trimmedText(endpointId).empty())
        return std::nullopt;
    for (const auto &api : project->apiGroupModel->apis)
        if (api && api->id == endpointId)
            return api->toJson();
    return std::nullopt;
}

std::vector<std::string> EndpointFileInputParameter::fileInputs(const Json &endpoint)
{
    std::vector<std::string> names;
    const Json &body = jsonMember(endpoint, "body");
    if (jsonString(body, "type") != "FormData")
        return names;
    std::vector<std::string> arguments;
    for (const Json &argument : jsonArray(endpoint, "arguments"))
        arguments.push_back(jsonString(argument, "name"));
    for (const Json &part : jsonArray(body, "parts")) {
        if (jsonMember(part, "kind") != "file")
            continue;
        const std::string name = trimmedText(jsonText(jsonMember(part, "value")));
        if (contains(arguments, name) && !contains(names, name))
            names.push_back(name);
    }
    return names;
}

std::vector<Json> EndpointFileInputParameter::otherInputs(const Json &endpoint)
{
    const auto files = fileInputs(endpoint);
    std::vector<Json> out;
    for (const Json &argument : jsonArray(endpoint, "arguments"))
        if (argument.is_object() && !contains(files, jsonString(argument, "name")))
            out.push_back(argument);
    return out;
}

std::optional<std::string> EndpointFileInputParameter::resolvedFileInput(const Json &endpoint) const
{
    const auto files = fileInputs(endpoint);
    if (contains(files, fileInput))
        return fileInput;
    if (files.size() == 1)
        return files.front();
    return std::nullopt;
}

void EndpointFileInputParameter::selectEndpoint(const Json &endpoint)
{
    const std::string id = jsonString(endpoint, "id");
    if (id != endpointId)
        inputs.clear();
    endpointId = id;
    const auto files = fileInputs(endpoint);
    if (files.size() == 1)
        fileInput = files.front();
    else if (!contains(files, fileInput))
        fileInput.clear();
}

std::optional<std::string> EndpointFileInputParameter::validate(const VykProject *project) const
{
    const auto found = endpoint(project);
    if (!found)
        return std::string(trimmedText(endpointId).empty() ? "Choose the endpoint that uploads the file (Upload using)."
                                                       : "The upload endpoint no longer exists. Choose a replacement.");
    const std::string name = jsonString(*found, "name");
    if (fileInputs(*found).empty())
        return "Endpoint \"" + name + "\" has no file input. Add a Form Data file part in Endpoint Connector.";
    if (!resolvedFileInput(*found))
        return "Choose which file input of \"" + name + "\" receives the picked file.";
    const auto others = otherInputs(*found);
    std::vector<std::string> stale;
    for (const auto &entry : inputs) {
        const std::string &input = entry.first;
        const bool known = std::any_of(others.begin(), others.end(),
                                       [&](const Json &a) { return jsonString(a, "name") == input; });
        if (!known)
            stale.push_back(input);
    }
    if (!stale.empty()) {
        std::string joined;
        for (const auto &s : stale)
            joined += (joined.empty() ? "" : ", ") + s;
        return "Endpoint inputs changed. Review: " + joined;
    }
    for (const Json &argument : others) {
        const std::string input = jsonString(argument, "name");
        const bool bound = std::any_of(inputs.begin(), inputs.end(), [&](const auto &e) { return e.first == input; });
        if (!bound && !hasDefault(argument) && !isNullable(argument))
            return "Input \"" + input + "\" is required. Enter a value or bind app data.";
    }
    return std::nullopt;
}

Json EndpointFileInputParameter::metaJson() const
{
    Json out = Json::object();
    if (!endpointId.empty())
        out["endpointId"] = endpointId;
    if (!fileInput.empty())
        out["fileInput"] = fileInput;
    if (!inputs.empty()) {
        Json map = Json::object();
        for (const auto &[name, binding] : inputs)
            map[name] = binding.toJson();
        out["inputs"] = std::move(map);
    }
    return out;
}

void EndpointFileInputParameter::readMeta(const Json &meta)
{
    endpointId = jsonText(jsonMember(meta, "endpointId"));
    fileInput = jsonText(jsonMember(meta, "fileInput"));
    inputs.clear();
    if (const Json &stored = jsonMember(meta, "inputs"); stored.is_object())
        for (auto it = stored.begin(); it != stored.end(); ++it)
            if (auto binding = ValueSource::fromJson(it.value()))
                inputs.emplace_back(it.key(), *binding);
    // No code of its own.
    compiler.code.clear();
}

void EndpointFileInputParameter::cloneKindOf(const Parameter &source)
{
    if (auto *other = dynamic_cast<const EndpointFileInputParameter *>(&source)) {
        endpointId = other->endpointId;
        fileInput = other->fileInput;
        inputs = other->inputs;
    }
}

} // namespace brevane
