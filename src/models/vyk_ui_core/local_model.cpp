#include "models/vyk_ui_core/local_model.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/value.h"
#include "compiler/vyk_converter.h"
#include "compiler/processor/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brevane {
namespace {

std::string quoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\\' || c == '\'')
            out += '\\';
        out += c;
    }
    return out + "'";
}

std::string colorCode(const HostColor &c)
{
    const auto byte = [](double v) { return unsigned(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(c.alpha), byte(c.red), byte(c.green), byte(c.blue));
    return std::string("const Color(0x") + text + ")";
}

std::string interpreterValueCode(const vyk::Value &value)
{
    switch (value.kind()) {
    case vyk::Value::Kind::instance:
        return value.as<VykInstance>()->defineCode();
    case vyk::Value::Kind::string:
        return quoted(vyk::toUtf8(value.asString()));
    case vyk::Value::Kind::list: {
        const auto &items = value.listObj()->items;
        if (items.empty())
            return "const []";
        std::string out = "[";
        for (size_t i = 0; i < items.size(); ++i)
            out += (i ? "," : "") + interpreterValueCode(items[i]);
        return out + "]";
    }
    case vyk::Value::Kind::map: {
        const auto &entries = value.mapObj()->entries;
        if (entries.empty())
            return "const {}";
        std::string out = "{";
        bool first = true;
        for (const auto &[key, item] : entries) {
            out += (first ? "" : ",") + interpreterValueCode(key) + ":" + interpreterValueCode(item);
            first = false;
        }
        return out + "}";
    }
    default:
        return vyk::toDisplayUtf8(nullptr, value);
    }
}

} // namespace

std::string LocalModel::valueToCode(const ParamValue &value)
{
    if (const auto *code = paramAs<Code>(value))
        return code->text;
    if (const auto *color = paramAs<HostColor>(value))
        return colorCode(*color);
    if (const auto *duration = paramAs<HostDuration>(value))
        return duration->microseconds == 0 ? "Duration.zero"
                                           : "Duration(microseconds: " + std::to_string(duration->microseconds) + ")";
    if (const auto *text = paramAs<std::string>(value))
        return quoted(*text);
    if (const auto *list = paramAs<ParamValueList>(value)) {
        if (list->empty())
            return "const []";
        std::string out = "[";
        for (size_t i = 0; i < list->size(); ++i)
            out += (i ? "," : "") + valueToCode((*list)[i]);
        return out + "]";
    }
    if (const auto *v = paramAs<vyk::Value>(value))
        return interpreterValueCode(*v);
    return paramValueText(value);
}

} // namespace brevane
