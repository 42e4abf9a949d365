// Dart argument texts of parameters.

#include "common/logger.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/parameter.h"
#include "parameter/parameter_value_support.h"
#include "parameter/string_operation.h"

#include <re2/re2.h>

#include <functional>

namespace brevane {
namespace {

const char Q = '"';

// The name of a parameter in export failures.
std::string subjectName(const Parameter &parameter, const char *last)
{
    if (parameter.displayName && !parameter.displayName->empty())
        return *parameter.displayName;
    if (parameter.info.kind != ParameterInfo::Kind::simple && !parameter.info.name.empty())
        return parameter.info.name;
    return last;
}

} // namespace

// ---- argument positions

std::string ParameterInfo::code(const std::string &value, bool allowEmpty) const
{
    const std::string shown = value.empty() ? std::string("null") : value;
    switch (kind) {
    case Kind::simple:
        return value;
    case Kind::named:
        if (optional && (value.empty() || (defaultCode && value == *defaultCode)))
            return {};
        if (value == "null" || (value.empty() && !allowEmpty))
            return {};
        return name + ":" + shown;
    case Kind::innerObject:
        if (name.empty())
            return className + "(" + shown + ")";
        if (value.empty() && !allowEmpty)
            return {};
        return name + ":" + className + "(" + shown + ")";
    }
    return value;
}

std::string Parameter::exportCode(VykProject *)
{
    return {};
}

// ---- SimpleParameter

std::string SimpleParameter::exportCode(VykProject *project)
{
    (void)project;
    if (!generateCode)
        return {};
    try {
        if (usableName)
            return outputUsableCode();
        if (enable) {
            if (!required && isNone(val) && compiler.code.empty() && info.passedByName())
                return {};
            std::optional<std::string> block;
            if (type == "String" && binding && binding->originType() == "custom") {
                // The binding's own interpolated text is its plain expression;
                // else a text made by blocks is the expression inside ${}.
                const std::string code = trimText(compiler.code);
                const bool hasBlocks = blockExpression && blockExpression->is_object() && !blockExpression->empty() &&
                                       (jsonMember(*blockExpression, "blocks").is_null() ||
                                        !jsonMember(*blockExpression, "blocks").empty());
                if (code == trimText(binding->codeFor(true)))
                    block = trimText(binding->generateVykCode());
                else if (hasBlocks && code.size() > 3 && code.rfind("${", 0) == 0 && code.back() == '}')
                    block = trimText(code.substr(2, code.size() - 3));
            }
            std::string value;
            if (block) {
                value = "(" + *block + ").toString()";
            } else if (!trimText(compiler.code).empty() || type == "String") {
                value = compiler.code;
                if (type == "String") {
                    value = StringOperation::formatDartStringLiteral(value);
                } else if (type == "Color") {
                    static const RE2 unclosed(R"re(^Color\(\s*(0x[0-9a-fA-F]{6,8})\s*$)re");
                    std::string hex;
                    if (value.rfind("Color(", 0) == 0 && value.back() != ')' &&
                        RE2::FullMatch(trimText(value), unclosed, &hex))
                        value = "Color(" + hex + ")";
                    if (value.rfind("#", 0) == 0)
                        value = "hexToColor('" + value + "')";
                } else if (type == "VykImage") {
                    value = "'assets/images/" + value + "'";
                }
            } else if (type == "int" || type == "double") {
                value = paramValueText(rawValue());
            } else if (type == "VykImage") {
                throw ExportGenerationError("parameter", std::string("parameter ") + Q + subjectName(*this, "image") + Q,
                                            "No image is selected. Choose an image before exporting.");
            } else if (!required || !defaultValue) {
                value = info.kind == ParameterInfo::Kind::simple ? "null" : "";
            } else {
                value = valueToCode(rawValue());
            }
            // Code that is the binding's own reads it the exported app's way.
            if (binding && binding->matchesCode(compiler.code))
                value = binding->rewriteForDartExport(value);
            return info.code(value);
        }
        ParamValue fallback = defaultHostValue();
        if (paramAs<HostColor>(fallback) || paramAs<HostDuration>(fallback) || paramNumber(fallback))
            return info.code(valueToCode(fallback));
        if (const bool *b = paramAs<bool>(fallback))
            return info.code(*b ? "true" : "false");
        if (info.kind != ParameterInfo::Kind::simple && info.optional)
            return {};
        if (defaultValue)
            return info.code(valueToCode(fallback));
        if (type == "String")
            return info.code("\"\"");
        if (type == "int")
            return info.code("0");
        if (type == "double")
            return info.code("0.0");
        if (type == "bool")
            return info.code("false");
        return info.code("null");
    } catch (const ExportGenerationError &) {
        throw;
    } catch (const AppException &error) {
        debugPrint(std::string("parameter export failed: ") + error.what());
        throw ExportGenerationError("parameter", std::string("parameter ") + Q + subjectName(*this, "value") + Q,
                                    std::string("Could not generate its value: ") + error.what());
    }
}

// ---- BooleanParameter

std::string BooleanParameter::exportCode(VykProject *)
{
    if (usableName)
        return outputUsableCode();
    std::string value;
    if (!trimText(compiler.code).empty()) {
        value = BoundCode::exportCode(binding, compiler.code);
        if (codeEvaluate)
            value = value + "?" + codeEvaluate(true) + ":" + codeEvaluate(false);
    } else if (!required || !val) {
        return {};
    } else {
        value = *val ? "true" : "false";
    }
    return info.code(value);
}

// ---- ChoiceParameter

std::string ChoiceParameter::exportCode(VykProject *project)
{
    if (usableName)
        return outputUsableCode();
    ParameterPtr chosen = chosenOrDefault();
    std::string alternative = chosen ? chosen->exportCode(project) : std::string();
    if (alternative.empty())
        return {};
    if (info.passedByName() && alternative == "null")
        return {};
    return info.code(alternative);
}

// ---- ChoiceValueParameter

std::string ChoiceValueParameter::exportCode(VykProject *)
{
    if (usableName)
        return outputUsableCode();
    ParamValue chosen = value();
    if (isNone(chosen)) {
        if (info.kind != ParameterInfo::Kind::simple && info.optional)
            return {};
        return info.code("null");
    }
    if (!getCode)
        return info.code(paramValueText(chosen));
    std::string key = selectedKey.is_string() ? selectedKey.get<std::string>() : defaultValue.value_or("");
    return info.code(getCode(key));
}

// ---- ChoiceValueListParameter and ConstantValueParameter

std::string ChoiceValueListParameter::exportCode(VykProject *)
{
    if (usableName)
        return outputUsableCode();
    ParamValue chosen = value();
    return info.code("'" + paramValueText(chosen) + "'");
}

// ---- ComplexParameter

std::string ComplexParameter::exportCode(VykProject *project)
{
    if (usableName)
        return outputUsableCode();
    if (!enable || absent())
        return {};
    std::string value;
    for (const ParameterPtr &p : params) {
        if (!p)
            continue;
        std::string argument = p->exportCode(project);
        if (!argument.empty())
            value += argument + ",";
    }
    return info.code(value);
}

// ---- ListParameter

std::string ListParameter::exportCode(VykProject *project)
{
    if (!required && params.empty())
        return info.code("");
    std::string value = "[";
    for (const ParameterPtr &item : params) {
        if (!item)
            continue;
        if (auto *simple = dynamic_cast<SimpleParameter *>(item.get()); simple && simple->hasNoValue())
            continue;
        if (item->info.kind == ParameterInfo::Kind::innerObject)
            item->info = ParameterInfo::inner(item->info.className, {}, false);
        std::string argument = item->exportCode(project);
        if (!argument.empty())
            value += argument + ",";
    }
    return info.code(value + "]");
}

// ---- ComponentParameter

std::string ComponentParameter::exportCode(VykProject *project)
{
    std::string value;
    if (!components.empty() && components.front()) {
        value = components.front()->exportCode(project);
    } else if (defaultBuilder) {
        if (ComponentPtr fresh = defaultBuilder()) {
            fresh->onFreshAdded();
            value = fresh->exportCode(project);
        }
    }
    return info.code(value);
}

// ---- CodeParameter and NullParameter

std::string CodeParameter::exportCode(VykProject *)
{
    const size_t identity = std::hash<const void *>()(this);
    return info.code(StringOperation::toCamelCase(displayName.value_or("")) + std::to_string(identity) + "()");
}

std::string NullParameter::exportCode(VykProject *)
{
    if (info.kind == ParameterInfo::Kind::innerObject && info.name.empty())
        return "null";
    return {};
}

} // namespace brevane
