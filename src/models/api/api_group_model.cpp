#include "models/api/api_group_model.h"

#include "common/logger.h"
#include "compiler/processor/processor.h"
#include "models/document_reading.h"
#include "models/project/project_model.h"

namespace brevane {

ApiGroupModel::ApiGroupModel(const std::vector<std::shared_ptr<VykVariable>> &variables,
                             std::vector<ApiDataPtr> endpoints, const VykProject &project)
    : apis(std::move(endpoints))
{
    Processor::BuildOptions build;
    build.parent = project.sharedProcessor();
    build.onEvent = [](const ProcessorEvent &event) {
        if (auto *e = dynamic_cast<const ProcessErrorEvent *>(&event))
            debugPrint("API Event " + e->error.message());
    };
    m_processor = Processor::build("Api", build);
    for (const auto &variable : variables)
        if (variable)
            m_processor->variables.insert_or_assign(variable->name, variable);
    Processor::structureChanged();
}

ApiGroupModel::~ApiGroupModel() = default;

std::unique_ptr<ApiGroupModel> ApiGroupModel::fromJson(const Json &json, const VykProject &project)
{
    constexpr const char *kDocument = "endpoint group";
    std::vector<std::shared_ptr<VykVariable>> variables;
    if (const Json *list = strictOptList(json, "variables", kDocument)) {
        for (const Json &entry : *list) {
            if (!entry.is_object())
                throwTypeError(kDocument, "variables", "a list of maps");
            variables.push_back(VariableModel::fromJson(entry));
        }
    }
    auto group = std::make_unique<ApiGroupModel>(variables, std::vector<ApiDataPtr>{}, project);
    const Json &apis = jsonHas(json, "apis") && !jsonMember(json, "apis").is_null() ? jsonMember(json, "apis")
                                                                                    : jsonMember(json, "api");
    if (!apis.is_null() && !apis.is_array())
        throwTypeError(kDocument, "apis", "a list of maps");
    if (apis.is_array())
        for (const Json &entry : apis)
            group->apis.push_back(group->readApi(entry));
    return group;
}

Json ApiGroupModel::toJson() const
{
    Json variables = Json::array();
    for (const auto &[name, variable] : m_processor->variables)
        if (variable)
            variables.push_back(variable->toJson());
    return Json{{"variables", std::move(variables)}};
}

std::unique_ptr<ApiGroupModel> ApiGroupModel::clone(const VykProject &project) const
{
    std::vector<std::shared_ptr<VykVariable>> variables;
    for (const auto &[name, variable] : m_processor->variables)
        if (auto *model = dynamic_cast<VariableModel *>(variable.get()))
            variables.push_back(model->cloneVariable());
    auto copy = std::make_unique<ApiGroupModel>(variables, std::vector<ApiDataPtr>{}, project);
    for (const ApiDataPtr &api : apis)
        if (api)
            copy->apis.push_back(api->clone(copy->m_processor));
    return copy;
}

ApiDataPtr ApiGroupModel::readApi(const Json &json) const
{
    return ApiDataModel::fromJson(json, m_processor);
}

std::vector<VariablePtr> ApiGroupModel::variables() const
{
    std::vector<VariablePtr> out;
    for (const auto &[name, variable] : m_processor->variables)
        if (auto model = std::dynamic_pointer_cast<VariableModel>(variable); model && !model->isFinal)
            out.push_back(model);
    return out;
}

bool ApiGroupModel::isEmpty() const
{
    return apis.empty() && m_processor->variables.empty();
}

void ApiGroupModel::sanitizeStateReferences(const std::set<std::string> &appStateNames,
                                            const std::function<void(ApiDataModel &)> &onChanged)
{
    std::set<std::string> groupNames;
    for (const auto &[name, variable] : m_processor->variables)
        groupNames.insert(name);
    for (const ApiDataPtr &api : apis)
        if (api && api->sanitizeStateReferences(appStateNames, groupNames) && onChanged)
            onChanged(*api);
}

void ApiGroupModel::sanitizeInvalidApis(
    const std::function<void(ApiDataModel &, const std::vector<ApiValidationError> &)> &onRemoved)
{
    std::vector<ApiDataPtr> kept;
    std::vector<std::pair<ApiDataPtr, std::vector<ApiValidationError>>> removed;
    for (const ApiDataPtr &api : apis) {
        if (!api)
            continue;
        auto errors = api->exportBlockingValidationErrors();
        if (errors.empty())
            kept.push_back(api);
        else
            removed.emplace_back(api, std::move(errors));
    }
    apis = std::move(kept);
    if (onRemoved)
        for (auto &[api, errors] : removed)
            onRemoved(*api, errors);
}

} // namespace brevane
