#pragma once

#include "toolkit/painting/basic_types.h"

namespace brevane::toolkit {

// Offsets from the four sides of a box. A directional value names start and
// end instead of left and right and is resolved against a text direction.
class EdgeInsets {
public:
    constexpr EdgeInsets() = default;

    static constexpr EdgeInsets fromLTRB(double l, double t, double r, double b) { return EdgeInsets(l, t, r, b, false); }
    static constexpr EdgeInsets all(double v) { return EdgeInsets(v, v, v, v, false); }
    static constexpr EdgeInsets symmetric(double horizontal = 0, double vertical = 0)
    {
        return EdgeInsets(horizontal, vertical, horizontal, vertical, false);
    }
    static constexpr EdgeInsets only(double left = 0, double top = 0, double right = 0, double bottom = 0)
    {
        return EdgeInsets(left, top, right, bottom, false);
    }
    // start/end follow the reading direction.
    static constexpr EdgeInsets directional(double start = 0, double top = 0, double end = 0, double bottom = 0)
    {
        return EdgeInsets(start, top, end, bottom, true);
    }
    static constexpr EdgeInsets zero() { return EdgeInsets(); }

    // For a directional value left() is the start and right() the end.
    constexpr double left() const { return m_left; }
    constexpr double top() const { return m_top; }
    constexpr double right() const { return m_right; }
    constexpr double bottom() const { return m_bottom; }
    constexpr bool isDirectional() const { return m_directional; }

    constexpr double horizontal() const { return m_left + m_right; }
    constexpr double vertical() const { return m_top + m_bottom; }
    constexpr double along(Axis axis) const { return axis == Axis::horizontal ? horizontal() : vertical(); }
    Offset topLeft() const { return Offset(m_left, m_top); }
    bool isNonNegative() const { return m_left >= 0 && m_top >= 0 && m_right >= 0 && m_bottom >= 0; }

    EdgeInsets resolve(TextDirection direction) const
    {
        if (!m_directional || direction == TextDirection::ltr)
            return fromLTRB(m_left, m_top, m_right, m_bottom);
        return fromLTRB(m_right, m_top, m_left, m_bottom);
    }

    Rect deflateRect(const Rect &r) const
    {
        return Rect(r.left() + m_left, r.top() + m_top, r.width() - horizontal(), r.height() - vertical());
    }
    Rect inflateRect(const Rect &r) const
    {
        return Rect(r.left() - m_left, r.top() - m_top, r.width() + horizontal(), r.height() + vertical());
    }
    Size deflateSize(const Size &s) const { return Size(s.width() - horizontal(), s.height() - vertical()); }
    Size inflateSize(const Size &s) const { return Size(s.width() + horizontal(), s.height() + vertical()); }

    EdgeInsets operator+(const EdgeInsets &o) const
    {
        return EdgeInsets(m_left + o.m_left, m_top + o.m_top, m_right + o.m_right, m_bottom + o.m_bottom, m_directional);
    }
    EdgeInsets operator*(double f) const
    {
        return EdgeInsets(m_left * f, m_top * f, m_right * f, m_bottom * f, m_directional);
    }
    constexpr bool operator==(const EdgeInsets &) const = default;

private:
    constexpr EdgeInsets(double l, double t, double r, double b, bool directional)
        : m_left(l), m_top(t), m_right(r), m_bottom(b), m_directional(directional) {}

    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    bool m_directional = false;
};

} // namespace brevane::toolkit
