#pragma once

#include "parameter/parameter.h"

#include <functional>
#include <optional>
#include <string>

namespace brevane {

// A rule between two parameters of one component: a change of `primary`
// is checked against `secondary`, which the check may correct. Rules hold
// the component's own parameter objects and are never stored.
struct ParameterRuleModel {
    using Check = std::function<std::optional<std::string>(Parameter &primary, Parameter &secondary)>;

    ParameterPtr primary;
    ParameterPtr secondary;
    Check check;
    // The result of the last evaluation.
    std::optional<std::string> message;

    // Runs the check and keeps its message; nothing without both parameters.
    const std::optional<std::string> &evaluate()
    {
        message = primary && secondary && check ? check(*primary, *secondary) : std::nullopt;
        return message;
    }
};

} // namespace brevane
