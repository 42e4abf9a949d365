#include "models/vyk_ui_core/component/paint_parameter.h"

#include "common/app_exception.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"

namespace brevane {

Json PaintParameter::toJson() const
{
    return Json{{"name", name}, {"value", vyk::valueToJson(value)}, {"code", code}};
}

std::unique_ptr<PaintParameter> PaintParameter::fromJson(Kind kind, const Json &json)
{
    const std::string name = jsonString(json, "name");
    std::unique_ptr<PaintParameter> parameter;
    switch (kind) {
    case Kind::boolean: parameter = std::make_unique<BoolParameter>(name); break;
    case Kind::color: parameter = std::make_unique<ColorParameter>(name); break;
    case Kind::number: parameter = std::make_unique<DoubleParameter>(name); break;
    case Kind::enumeration: parameter = std::make_unique<EnumParameter>(name); break;
    case Kind::text: parameter = std::make_unique<StringParameter>(name); break;
    }
    parameter->code = jsonString(json, "code");
    parameter->value = parameter->accept(vyk::valueFromJson(jsonMember(json, "value")));
    return parameter;
}

void PaintParameter::setCode(const std::string &newCode, Processor &scope)
{
    code = newCode;
    const vyk::Value result = scope.cleanAndExecute(newCode);
    if (vyk::Value fitting = accept(result); !fitting.isNull())
        value = fitting;
}

vyk::Value PaintParameter::callByName(const std::string &member, const std::vector<vyk::Value> &arguments)
{
    if (member == "value") {
        if (!arguments.empty()) {
            vyk::Value fitting = accept(arguments.front());
            if (fitting.isNull() && !arguments.front().isNull())
                throw AppException("Paint parameter \"" + name + "\" cannot take that value");
            value = fitting;
        }
        return value;
    }
    if (member == "toJson")
        return vyk::valueFromJson(toJson());
    throw AppException("Paint parameter \"" + name + "\" has no member \"" + member + "\"");
}

vyk::Value BoolParameter::accept(const vyk::Value &v) const
{
    return v.isBool() ? v : vyk::Value();
}

vyk::Value ColorParameter::accept(const vyk::Value &v) const
{
    if (v.isInt() && v.asInt() >= 0 && v.asInt() <= 0xFFFFFFFFLL)
        return v;
    return {};
}

vyk::Value DoubleParameter::accept(const vyk::Value &v) const
{
    if (v.isDouble())
        return v;
    return v.isInt() ? vyk::Value::floating(double(v.asInt())) : vyk::Value();
}

vyk::Value EnumParameter::accept(const vyk::Value &v) const
{
    return v.isString() ? v : vyk::Value();
}

vyk::Value StringParameter::accept(const vyk::Value &v) const
{
    return v.isString() ? v : vyk::Value();
}

} // namespace brevane
