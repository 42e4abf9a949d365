#include "parameter/standard/toolkit_values.h"

#include "compiler/vyk_converter.h"

#include <cmath>

namespace brevane::standard {

std::optional<toolkit::Alignment> alignmentOf(std::string_view key)
{
    using toolkit::Alignment;
    static const std::pair<std::string_view, Alignment> table[] = {
        {"centerLeft", Alignment::centerLeft}, {"center", Alignment::center},
        {"centerRight", Alignment::centerRight}, {"topCenter", Alignment::topCenter},
        {"bottomCenter", Alignment::bottomCenter}, {"topLeft", Alignment::topLeft},
        {"topRight", Alignment::topRight}, {"bottomLeft", Alignment::bottomLeft},
        {"bottomRight", Alignment::bottomRight},
    };
    for (const auto &[k, v] : table)
        if (k == key)
            return v;
    return std::nullopt;
}

std::optional<toolkit::Color> colorOf(const Value &value)
{
    if (const auto *c = std::any_cast<toolkit::Color>(&value))
        return *c;
    if (const auto *h = std::any_cast<HostColor>(&value)) {
        auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        return toolkit::Color::fromARGB(channel(h->alpha), channel(h->red), channel(h->green), channel(h->blue));
    }
    return std::nullopt;
}

std::optional<toolkit::Color> colorOf(const ParameterPtr &parameter)
{
    return colorOf(valueOf(parameter));
}

std::optional<double> numberOf(const ParameterPtr &parameter)
{
    return numberValue(valueOf(parameter));
}

} // namespace brevane::standard
