#include "compiler/function_processor.h"

namespace brevane {

std::string VykArgument::toString() const
{
    const char *kind = argumentType == VykArgumentType::placed ? "placed"
        : argumentType == VykArgumentType::optionalPlaced      ? "optionalPlaced"
                                                               : "optionalNamed";
    return name + " :: VykArgumentType." + kind;
}

DataType VykFunction::dataType() const
{
    std::vector<DataType> args;
    for (const VykArgument &a : arguments)
        args.push_back(a.dataType);
    return DataType::vykFunctionOf(returnType, args);
}

} // namespace brevane

#include "compiler/vyk_variable.h"

namespace brevane {

namespace {

std::string typeText(const DataType &type)
{
    try {
        return DataType::dataTypeToCode(type);
    } catch (...) {
        return type.toString();
    }
}

bool countsAsDynamic(const DataType &type)
{
    return type.equals(DataType::dynamicType());
}

// What stands for a parameter that has no value.
std::string sampleValue(const VykArgument &a)
{
    if (a.dataType.isFunction()) {
        std::string out = "(";
        const auto &g = a.dataType.generics();
        for (size_t i = 1; i < g.size(); ++i)
            out += (i > 1 ? "," : "") + g[i].name();
        return out + "){ }";
    }
    return a.argName();
}

std::string joined(const std::vector<std::string> &parts, const char *separator)
{
    std::string out;
    bool first = true;
    for (const std::string &p : parts) {
        if (p.empty())
            continue;
        out += (first ? "" : separator) + p;
        first = false;
    }
    return out;
}

std::string previewParameter(const VykArgument &a)
{
    if (countsAsDynamic(a.dataType))
        return a.argName();
    return a.argName() + ":" + typeText(a.dataType.withNullable(false)) + (a.nullable ? "?" : "");
}

std::string implParameter(const VykArgument &a)
{
    if (countsAsDynamic(a.dataType))
        return a.argName();
    return typeText(a.dataType.withNullable(false)) + (a.nullable ? "?" : "") + " " + a.argName();
}

} // namespace

std::string VykFunction::generate(const std::vector<std::pair<std::string, vyk::Value>> &values) const
{
    std::vector<std::string> parts;
    for (const VykArgument &a : arguments) {
        vyk::Value v;
        for (auto &entry : values) {
            if (entry.first == a.argName())
                v = entry.second;
        }
        bool hasDefault = !a.defaultValue.isNull();
        if (v.isNull() && (a.nullable || hasDefault))
            continue;
        std::string text = v.isNull() ? sampleValue(a) : vyk::valueToCode(v);
        parts.push_back(a.argumentType == VykArgumentType::optionalNamed ? a.argName() + ":" + text : text);
    }
    return name + "(" + joined(parts, ", ") + ")";
}

VykFunctionSample VykFunction::sampleCode() const
{
    std::vector<std::string> parts;
    for (const VykArgument &a : arguments) {
        if (a.argumentType == VykArgumentType::optionalNamed && a.nullable)
            continue;
        if (!a.defaultValue.isNull())
            continue;
        parts.push_back(a.argumentType == VykArgumentType::optionalNamed ? a.argName() + ":" + sampleValue(a)
                                                                         : sampleValue(a));
    }
    return VykFunctionSample{name + "(" + joined(parts, ", ") + ")", static_cast<int>(name.size()) + 2, 2};
}

std::string VykFunction::getImplCode(const std::optional<std::string> &dartCode) const
{
    std::string head = isFactory ? "factory "
        : countsAsDynamic(returnType) ? ""
                                      : typeText(returnType.withNullable(false)) + (canReturnNull ? "?" : "");
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(implParameter(a));
    std::string body = dartCode ? *dartCode : exportCode.value_or("");
    return (head.empty() ? "" : head + " ") + name + "(" + joined(params, ", ") + "){\n  " + body + "\n  }\n  ";
}

std::string VykFunction::functionDartCode() const
{
    const std::string indent(11, ' ');
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(typeText(a.dataType.withNullable(false)) + " " + a.name);
    return indent + typeText(returnType.withNullable(false)) + (canReturnNull ? "?" : "") + " " + name + "("
        + joined(params, ",") + "){\n" + indent + code.value_or("") + "\n" + indent + "}\n" + std::string(10, ' ');
}

std::string VykFunction::cleanUpCode() const
{
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(implParameter(a));
    return typeText(returnType.withNullable(false)) + (canReturnNull ? "?" : "") + " " + name + "("
        + joined(params, ", ") + "){";
}

std::string VykFunction::samplePreviewCodeWithName() const
{
    bool plain = countsAsDynamic(returnType) || returnType.name() == "void";
    std::string head = plain ? name : typeText(returnType.withNullable(false)) + (canReturnNull ? "?" : "") + " " + name;
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(previewParameter(a));
    return head + "(" + joined(params, ",") + ")";
}

std::string VykFunction::suggestionPreviewCode() const
{
    std::vector<std::string> params;
    for (const VykArgument &a : arguments)
        params.push_back(previewParameter(a));
    return "(" + joined(params, ", ") + ")";
}

std::string VykFunction::defaultFallbackBody() const
{
    if (returnType.name() == "void" || returnType.isDynamic())
        return "";
    if (canReturnNull || returnType.nullable())
        return "return null;";
    // A value of the declared type, so the exported callback compiles and returns.
    if (returnType.name() == "bool")
        return "return false;";
    if (returnType.name() == "int")
        return "return 0;";
    if (returnType.name() == "double" || returnType.name() == "num")
        return "return 0.0;";
    if (returnType.name() == "String")
        return "return '';";
    if (returnType.isList())
        return "return const [];";
    if (returnType.isMap())
        return "return const {};";
    return "throw UnimplementedError();";
}

} // namespace brevane
