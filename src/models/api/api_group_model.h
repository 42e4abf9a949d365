#pragma once

// The REST endpoints of a project and the values they share. The group's
// scope "Api" sits under the project's scope; each endpoint's scope under
// the group's, so endpoint code sees its arguments, the shared values and
// then the project.

#include "models/api/api_data_model.h"
#include "models/variable_model.h"

#include <functional>

namespace brevane {

class VykProject;

class ApiGroupModel {
public:
    // The names under which the exported app reaches its endpoints
    // (lib/data/apis.dart).
    static constexpr const char *kApisClassName = "Apis";
    static constexpr const char *kApisInstanceName = "myApis";

    ApiGroupModel(const std::vector<std::shared_ptr<VykVariable>> &variables, std::vector<ApiDataPtr> endpoints,
                  const VykProject &project);
    explicit ApiGroupModel(const VykProject &project) : ApiGroupModel({}, {}, project) {}
    ~ApiGroupModel();
    ApiGroupModel(const ApiGroupModel &) = delete;
    ApiGroupModel &operator=(const ApiGroupModel &) = delete;

    // "variables", then the endpoints from "apis", else the older "api".
    static std::unique_ptr<ApiGroupModel> fromJson(const Json &json, const VykProject &project);
    // {"variables": [...]}; the endpoints are stored on their own.
    Json toJson() const;
    std::unique_ptr<ApiGroupModel> clone(const VykProject &project) const;

    Processor *processor() const { return m_processor.get(); }
    const std::shared_ptr<Processor> &sharedProcessor() const { return m_processor; }
    // The stored variables of the scope that are not final, in order.
    std::vector<VariablePtr> variables() const;
    // No endpoints and no variables.
    bool isEmpty() const;

    // Builds an endpoint from its document under this group's scope.
    ApiDataPtr readApi(const Json &json) const;

    void sanitizeStateReferences(const std::set<std::string> &appStateNames,
                                 const std::function<void(ApiDataModel &)> &onChanged);
    void sanitizeInvalidApis(
        const std::function<void(ApiDataModel &, const std::vector<ApiValidationError> &)> &onRemoved);

    std::vector<ApiDataPtr> apis;

private:
    std::shared_ptr<Processor> m_processor;
};

} // namespace brevane
