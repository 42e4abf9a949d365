#include "compiler/vyk_converter.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/processor/vyk_process_error.h"
#include "compiler/vyk_variable.h"

#include <functional>

namespace brevane {

using vyk::Value;

namespace {

[[noreturn]] void invalidType(const std::string &wanted, const Value &found)
{
    throw VykProcessError("Invalid type: expected " + wanted + ", got "
                              + (found.isNull() ? std::string("null") : vyk::typeName(found)) + ".",
                          "DartConversion", VykProcessErrorType::typeError);
}

// A check placeholder stands for the sample of its type.
Value unwrap(const Value &value)
{
    if (!value.isTest())
        return value;
    VykVariable holder("", value, vyk::staticType(value));
    return holder.value();
}

Value fieldOf(const VykInstance &instance, const std::string &name)
{
    return unwrap(instance.fieldValue(name).value_or(Value()));
}

// An enumeration value or a text naming one of the choices.
std::optional<std::string> choiceName(const Value &v)
{
    if (v.kind() == Value::Kind::enumValue)
        return v.as<VykEnumValue>()->name;
    if (v.isString())
        return vyk::toDisplayUtf8(nullptr, v);
    return std::nullopt;
}

template<typename E>
E readChoice(const Value &v, const char *wanted, std::initializer_list<std::pair<const char *, E>> table)
{
    if (auto n = choiceName(v)) {
        for (auto &entry : table) {
            if (*n == entry.first)
                return entry.second;
        }
    }
    invalidType(wanted, v);
}

} // namespace

namespace handle {

int64_t asInt(const Value &raw)
{
    Value v = unwrap(raw);
    if (!v.isInt())
        invalidType("int", v);
    return v.asInt();
}

double asDouble(const Value &raw)
{
    Value v = unwrap(raw);
    if (!v.isNum())
        invalidType("double", v);
    return v.asNum();
}

} // namespace handle

bool hostValueEquals(const HostValue &a, const HostValue &b)
{
    if (a.index() != b.index())
        return false;
    return std::visit(
        [&](const auto &x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Value>)
                return x.equals(std::get<Value>(b));
            else
                return x == std::get<T>(b);
        },
        a);
}

size_t hostValueHash(const HostValue &value)
{
    auto mix = [](size_t seed, size_t h) { return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); };
    std::hash<double> hd;
    size_t seed = value.index();
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, HostColor>) {
                for (double c : {v.alpha, v.red, v.green, v.blue})
                    seed = mix(seed, hd(c));
            } else if constexpr (std::is_same_v<T, HostDuration>) {
                seed = mix(seed, std::hash<int64_t>()(v.microseconds));
            } else if constexpr (std::is_same_v<T, HostRect>) {
                for (double c : {v.left, v.top, v.right, v.bottom})
                    seed = mix(seed, hd(c));
            } else if constexpr (std::is_same_v<T, HostPaint>) {
                seed = mix(seed, hd(v.strokeWidth));
                seed = mix(seed, hd(v.color.alpha + v.color.red * 3 + v.color.green * 5 + v.color.blue * 7));
            } else if constexpr (std::is_same_v<T, Value>) {
                seed = mix(seed, std::hash<std::string>()(vyk::toDisplayUtf8(nullptr, v)));
            }
        },
        value);
    return seed;
}

HostColor ColorConverter::fromArgb(int64_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    return HostColor{((v >> 24) & 255) / 255.0, ((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0,
                     (v & 255) / 255.0};
}

HostValue ColorConverter::toDart(const VykInstance &instance) const
{
    return fromArgb(handle::asInt(fieldOf(instance, "value")));
}

HostValue DurationConverter::toDart(const VykInstance &instance) const
{
    // An instance made from a host duration keeps it in `_dart`.
    // An instance made from a host duration keeps its microseconds in `_dart`.
    Value ready = fieldOf(instance, "_dart");
    if (ready.isInt())
        return HostDuration{ready.asInt()};
    auto unit = [&](const char *name) { return static_cast<uint64_t>(handle::asInt(fieldOf(instance, name))); };
    // Signed 64-bit sum with wrap-around, as the host computes it.
    uint64_t us = unit("microseconds") + unit("milliseconds") * 1000ULL + unit("seconds") * 1000000ULL
        + unit("minutes") * 60000000ULL + unit("hours") * 3600000000ULL + unit("days") * 86400000000ULL;
    return HostDuration{static_cast<int64_t>(us)};
}

HostValue PaintConverter::toDart(const VykInstance &instance) const
{
    HostPaint paint;
    Value color = fieldOf(instance, "color");
    if (!color.isNull()) {
        if (!color.isInstance())
            invalidType("Color", color);
        HostValue c = color.as<VykInstance>()->toDart();
        if (!std::holds_alternative<HostColor>(c))
            invalidType("Color", color);
        paint.color = std::get<HostColor>(c);
    }
    Value width = fieldOf(instance, "strokeWidth");
    if (!width.isNull())
        paint.strokeWidth = handle::asDouble(width);
    Value cap = fieldOf(instance, "strokeCap");
    if (!cap.isNull())
        paint.strokeCap = readChoice<HostStrokeCap>(cap, "StrokeCap",
                                                    {{"butt", HostStrokeCap::butt},
                                                     {"round", HostStrokeCap::round},
                                                     {"square", HostStrokeCap::square}});
    Value join = fieldOf(instance, "strokeJoin");
    if (!join.isNull())
        paint.strokeJoin = readChoice<HostStrokeJoin>(join, "StrokeJoin",
                                                      {{"miter", HostStrokeJoin::miter},
                                                       {"round", HostStrokeJoin::round},
                                                       {"bevel", HostStrokeJoin::bevel}});
    Value style = fieldOf(instance, "style");
    if (!style.isNull())
        paint.style = readChoice<HostPaintingStyle>(style, "PaintingStyle",
                                                    {{"fill", HostPaintingStyle::fill},
                                                     {"stroke", HostPaintingStyle::stroke}});
    return paint;
}

HostValue RectConverter::toDart(const VykInstance &instance) const
{
    return HostRect{handle::asDouble(fieldOf(instance, "left")), handle::asDouble(fieldOf(instance, "top")),
                    handle::asDouble(fieldOf(instance, "right")), handle::asDouble(fieldOf(instance, "bottom"))};
}

} // namespace brevane
