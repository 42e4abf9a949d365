#include "models/vyk_ui_core/value_transform.h"

#include "models/vyk_ui_core/value_source.h"

#include <utility>

namespace brevane {

std::optional<ValueTransform> ValueTransform::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    ValueTransform transform;
    if (const Json &id = jsonMember(json, "id"); id.is_string()) {
        transform.id = id.get<std::string>();
    } else if (id.is_null()) {
        static const std::pair<const char *, const char *> legacy[] = {{"length", "getter:length"},
                                                                       {"contains", "method:contains"},
                                                                       {"isEmpty", "getter:isEmpty"},
                                                                       {"isNotEmpty", "getter:isNotEmpty"}};
        const std::string kind = jsonString(json, "kind");
        for (const auto &[from, to] : legacy)
            if (kind == from)
                transform.id = to;
    }
    if (transform.id.empty())
        return std::nullopt;
    if (const Json &arguments = jsonMember(json, "arguments"); arguments.is_array()) {
        for (const Json &argument : arguments)
            transform.arguments.push_back(argument.is_string() ? argument.get<std::string>() : argument.dump());
    } else if (const Json &code = jsonMember(json, "argumentCode"); code.is_string()) {
        transform.arguments.push_back(code.get<std::string>());
    }
    return transform;
}

std::optional<ValueTransform> ValueTransform::of(const ValueSource &binding)
{
    return fromJson(jsonMember(binding.toJson(), "operation"));
}

Json ValueTransform::toJson() const
{
    Json json{{"id", id}};
    if (!arguments.empty())
        json["arguments"] = arguments;
    return json;
}

std::string ValueTransform::applyTo(const std::string &receiver, const std::optional<DataType> &type) const
{
    const bool equals = id == "operator:equals" || id == "operator:isNull";
    const bool notEquals = id == "operator:notEquals" || id == "operator:isNotNull";
    // Every declared type offers the four comparisons; members and "Not"
    // read the same by catalogue and by id.
    if (type && (equals || notEquals)) {
        if (arguments.empty())
            return "(" + receiver + ")";
        return "((" + receiver + ") " + (equals ? "==" : "!=") + " (" + arguments.front() + "))";
    }
    if (id.rfind("getter:", 0) == 0)
        return receiver + "." + id.substr(7);
    if (id.rfind("method:", 0) == 0) {
        std::string call = receiver + "." + id.substr(7) + "(";
        for (size_t i = 0; i < arguments.size(); ++i)
            call += (i ? ", " : "") + arguments[i];
        return call + ")";
    }
    if (id == "operator:equals" || id == "operator:notEquals")
        return "((" + receiver + ") " + (equals ? "==" : "!=") + " (" +
               (arguments.empty() ? std::string("null") : arguments.front()) + "))";
    if (id == "operator:isNull")
        return "((" + receiver + ") == null)";
    if (id == "operator:isNotNull")
        return "((" + receiver + ") != null)";
    if (id == "prefix:not")
        return "!(" + receiver + ")";
    return receiver;
}

std::string ValueTransform::applyLegacyTo(const std::string &receiver, const std::optional<DataType> &type) const
{
    if (id.rfind("getter:", 0) == 0 || id.rfind("method:", 0) == 0)
        return applyTo("(" + receiver + ")", std::nullopt);
    return applyTo(receiver, type);
}

} // namespace brevane
