#pragma once

#include <QtGui/QColor>

#include <algorithm>
#include <cstdint>

namespace brevane::toolkit {

// A 32-bit ARGB colour, as the toolkit writes them: Color(0xFF2196F3).
class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t argb) : m_value(argb) {}

    static constexpr Color fromARGB(int a, int r, int g, int b)
    {
        return Color((std::uint32_t(a & 0xff) << 24) | (std::uint32_t(r & 0xff) << 16)
                     | (std::uint32_t(g & 0xff) << 8) | std::uint32_t(b & 0xff));
    }
    static Color fromRGBO(int r, int g, int b, double opacity)
    {
        return fromARGB(int(std::clamp(opacity, 0.0, 1.0) * 255 + 0.5), r, g, b);
    }
    static Color fromQColor(const QColor &c) { return fromARGB(c.alpha(), c.red(), c.green(), c.blue()); }

    constexpr std::uint32_t value() const { return m_value; }
    constexpr int alpha() const { return int(m_value >> 24) & 0xff; }
    constexpr int red() const { return int(m_value >> 16) & 0xff; }
    constexpr int green() const { return int(m_value >> 8) & 0xff; }
    constexpr int blue() const { return int(m_value) & 0xff; }
    constexpr double opacity() const { return alpha() / 255.0; }
    constexpr bool isTransparent() const { return alpha() == 0; }
    constexpr bool isOpaque() const { return alpha() == 0xff; }

    constexpr Color withAlpha(int a) const { return fromARGB(a, red(), green(), blue()); }
    Color withOpacity(double opacity) const { return withAlpha(int(std::clamp(opacity, 0.0, 1.0) * 255 + 0.5)); }

    QColor toQColor() const { return QColor(red(), green(), blue(), alpha()); }

    static Color lerp(Color a, Color b, double t)
    {
        auto mix = [t](int x, int y) { return std::clamp(int(x + (y - x) * t + 0.5), 0, 255); };
        return fromARGB(mix(a.alpha(), b.alpha()), mix(a.red(), b.red()), mix(a.green(), b.green()),
                        mix(a.blue(), b.blue()));
    }

    constexpr bool operator==(const Color &) const = default;

    static const Color transparent;
    static const Color black;
    static const Color white;

private:
    std::uint32_t m_value = 0;
};

inline constexpr Color Color::transparent{0x00000000};
inline constexpr Color Color::black{0xFF000000};
inline constexpr Color Color::white{0xFFFFFFFF};

} // namespace brevane::toolkit
