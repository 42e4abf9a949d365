#pragma once

#include "toolkit/painting/basic_types.h"

namespace brevane::toolkit {

// A point in a rectangle: (-1, -1) is the top left corner, (0, 0) the centre,
// (1, 1) the bottom right. A directional alignment measures x from the start
// side and is resolved against a text direction.
class Alignment {
public:
    constexpr Alignment() = default;
    constexpr Alignment(double x, double y) : m_x(x), m_y(y) {}
    static constexpr Alignment directional(double start, double y)
    {
        Alignment a(start, y);
        a.m_directional = true;
        return a;
    }

    constexpr double x() const { return m_x; }
    constexpr double y() const { return m_y; }
    constexpr bool isDirectional() const { return m_directional; }

    constexpr Alignment resolve(TextDirection direction) const
    {
        return Alignment(m_directional && direction == TextDirection::rtl ? -m_x : m_x, m_y);
    }

    // The offset of this point within a box of size `size` (for the
    // remaining free space of a child, the child's offset).
    Offset alongOffset(const Offset &other) const
    {
        const double cx = other.x() / 2.0, cy = other.y() / 2.0;
        return Offset(cx + m_x * cx, cy + m_y * cy);
    }
    Offset alongSize(const Size &size) const { return alongOffset(Offset(size.width(), size.height())); }
    Offset withinRect(const Rect &r) const
    {
        return r.topLeft() + alongSize(r.size());
    }
    // A rectangle of `size` placed in `rect` at this alignment.
    Rect inscribe(const Size &size, const Rect &rect) const
    {
        const double hw = (rect.width() - size.width()) / 2.0, hh = (rect.height() - size.height()) / 2.0;
        return Rect(rect.left() + hw + m_x * hw, rect.top() + hh + m_y * hh, size.width(), size.height());
    }

    constexpr bool operator==(const Alignment &) const = default;

    static const Alignment topLeft, topCenter, topRight, centerLeft, center, centerRight, bottomLeft,
        bottomCenter, bottomRight;
    static const Alignment topStart, topEnd, centerStart, centerEnd, bottomStart, bottomEnd;

private:
    double m_x = 0, m_y = 0;
    bool m_directional = false;
};

inline constexpr Alignment Alignment::topLeft{-1, -1};
inline constexpr Alignment Alignment::topCenter{0, -1};
inline constexpr Alignment Alignment::topRight{1, -1};
inline constexpr Alignment Alignment::centerLeft{-1, 0};
inline constexpr Alignment Alignment::center{0, 0};
inline constexpr Alignment Alignment::centerRight{1, 0};
inline constexpr Alignment Alignment::bottomLeft{-1, 1};
inline constexpr Alignment Alignment::bottomCenter{0, 1};
inline constexpr Alignment Alignment::bottomRight{1, 1};
inline constexpr Alignment Alignment::topStart = Alignment::directional(-1, -1);
inline constexpr Alignment Alignment::topEnd = Alignment::directional(1, -1);
inline constexpr Alignment Alignment::centerStart = Alignment::directional(-1, 0);
inline constexpr Alignment Alignment::centerEnd = Alignment::directional(1, 0);
inline constexpr Alignment Alignment::bottomStart = Alignment::directional(-1, 1);
inline constexpr Alignment Alignment::bottomEnd = Alignment::directional(1, 1);

} // namespace brevane::toolkit
