#include "models/vyk_ui_core/parameter_binding_slot.h"

#include "parameter/parameter.h"

namespace brevane {

ParameterBindingSlot::ParameterBindingSlot(Parameter &parameter, std::optional<bool> stringCode)
    : parameter(parameter)
{
    if (stringCode) {
        this->stringCode = *stringCode;
    } else if (auto *simple = dynamic_cast<SimpleParameter *>(&parameter)) {
        this->stringCode = simple->type == "String";
    }
}

const std::string &ParameterBindingSlot::code() const
{
    return parameter.compiler.code;
}

const std::optional<ValueSource> &ParameterBindingSlot::binding() const
{
    return parameter.binding;
}

void ParameterBindingSlot::apply(const ValueSource &binding)
{
    parameter.binding = binding;
    parameter.compiler.code = binding.codeFor(stringCode);
    std::optional<Json> graph;
    const Json &origin = jsonMember(binding.toJson(), "source");
    if (jsonString(origin, "type") == "custom") {
        const Json &stored = jsonMember(origin, "graph");
        if (stored.is_object() && !jsonArray(stored, "blocks").empty())
            graph = stored;
    }
    if (auto *simple = dynamic_cast<SimpleParameter *>(&parameter)) {
        simple->blockExpression = graph;
        simple->enable = true;
    } else if (auto *boolean = dynamic_cast<BooleanParameter *>(&parameter)) {
        boolean->blockExpression = graph;
    } else if (auto *code = dynamic_cast<CodeParameter *>(&parameter)) {
        code->blockExpression = graph;
    }
}

} // namespace brevane
