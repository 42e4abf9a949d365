#pragma once

#include "parameter/parameter.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

// The upload component's choice of endpoint: which endpoint receives the
// picked file, which of its file inputs takes it, and a binding for each of
// its other inputs. It carries no code of its own. Endpoints are read
// through their documents.
class EndpointFileInputParameter : public Parameter {
public:
    explicit EndpointFileInputParameter(ParameterInfo info = ParameterInfo::named("upload", true));
    ParameterKind kind() const override { return ParameterKind::constant; }
    std::string typeName() const override { return "EndpointFileInputParameter"; }
    bool isUsable() const override { return false; }
    ParameterPtr cloneParameter() const override { return std::make_shared<EndpointFileInputParameter>(*this); }
    bool equals(const Parameter &other) const override;
    ParamValue value() override { return endpointId; }

    // The document of the endpoint with the chosen id, or none.
    std::optional<Json> endpoint(const VykProject *project = nullptr) const;
    // Names of the arguments that feed file parts of a form-data body.
    static std::vector<std::string> fileInputs(const Json &endpoint);
    // The endpoint's arguments that are not file inputs, in order.
    static std::vector<Json> otherInputs(const Json &endpoint);
    std::optional<std::string> resolvedFileInput(const Json &endpoint) const;
    void selectEndpoint(const Json &endpoint);
    // The first problem of the choice, in words; none when it can upload.
    std::optional<std::string> validate(const VykProject *project = nullptr) const;

    std::string endpointId;
    std::string fileInput;
    std::vector<std::pair<std::string, ValueSource>> inputs;

    EndpointFileInputParameter(const EndpointFileInputParameter &) = default;

protected:
    Json metaJson() const override;
    void readMeta(const Json &meta) override;
    void cloneKindOf(const Parameter &source) override;
};

} // namespace brevane
