#pragma once

#include "toolkit/painting/basic_types.h"

#include <QtGui/QPainterPath>

namespace brevane::toolkit {

// An elliptical corner radius.
struct Radius {
    double x = 0, y = 0;
    static constexpr Radius circular(double r) { return Radius{r, r}; }
    static constexpr Radius elliptical(double x, double y) { return Radius{x, y}; }
    static constexpr Radius zero() { return Radius{}; }
    constexpr bool isZero() const { return x <= 0 || y <= 0; }
    constexpr bool operator==(const Radius &) const = default;
};

// A rectangle with four elliptical corners.
class RRect {
public:
    RRect() = default;
    RRect(const Rect &rect, Radius tl = {}, Radius tr = {}, Radius br = {}, Radius bl = {})
        : m_rect(rect), m_tl(tl), m_tr(tr), m_br(br), m_bl(bl) {}
    static RRect fromRectXY(const Rect &rect, double rx, double ry)
    {
        const Radius r{rx, ry};
        return RRect(rect, r, r, r, r);
    }

    const Rect &outerRect() const { return m_rect; }
    Radius topLeft() const { return m_tl; }
    Radius topRight() const { return m_tr; }
    Radius bottomRight() const { return m_br; }
    Radius bottomLeft() const { return m_bl; }
    bool isRect() const { return m_tl.isZero() && m_tr.isZero() && m_br.isZero() && m_bl.isZero(); }

    // Radii scaled down together so that adjacent corners never overlap, as
    // the raster back end draws them.
    RRect scaledRadii() const;
    RRect deflate(double delta) const;
    RRect inflate(double delta) const { return deflate(-delta); }
    RRect shift(const Offset &offset) const;
    bool contains(const Offset &point) const;
    QPainterPath toPath() const;

    bool operator==(const RRect &) const = default;

private:
    Rect m_rect;
    Radius m_tl, m_tr, m_br, m_bl;
};

// The radii of a box's four corners. A directional value uses start and end
// (topLeft is then top start) and is resolved against a text direction.
class BorderRadius {
public:
    constexpr BorderRadius() = default;
    static constexpr BorderRadius all(Radius r) { return BorderRadius(r, r, r, r); }
    static constexpr BorderRadius circular(double r) { return all(Radius::circular(r)); }
    static constexpr BorderRadius only(Radius topLeft = {}, Radius topRight = {}, Radius bottomLeft = {},
                                       Radius bottomRight = {})
    {
        return BorderRadius(topLeft, topRight, bottomLeft, bottomRight);
    }
    static constexpr BorderRadius vertical(Radius top = {}, Radius bottom = {})
    {
        return BorderRadius(top, top, bottom, bottom);
    }
    static constexpr BorderRadius horizontal(Radius left = {}, Radius right = {})
    {
        return BorderRadius(left, right, left, right);
    }
    static constexpr BorderRadius directional(Radius topStart = {}, Radius topEnd = {}, Radius bottomStart = {},
                                              Radius bottomEnd = {})
    {
        BorderRadius r(topStart, topEnd, bottomStart, bottomEnd);
        r.m_directional = true;
        return r;
    }
    static constexpr BorderRadius zero() { return BorderRadius(); }

    constexpr Radius topLeft() const { return m_tl; }
    constexpr Radius topRight() const { return m_tr; }
    constexpr Radius bottomLeft() const { return m_bl; }
    constexpr Radius bottomRight() const { return m_br; }
    constexpr bool isDirectional() const { return m_directional; }
    constexpr bool isZero() const { return m_tl.isZero() && m_tr.isZero() && m_bl.isZero() && m_br.isZero(); }

    BorderRadius resolve(TextDirection direction) const
    {
        if (!m_directional || direction == TextDirection::ltr)
            return BorderRadius(m_tl, m_tr, m_bl, m_br);
        return BorderRadius(m_tr, m_tl, m_br, m_bl);
    }
    RRect toRRect(const Rect &rect) const { return RRect(rect, m_tl, m_tr, m_br, m_bl); }

    constexpr bool operator==(const BorderRadius &) const = default;

private:
    constexpr BorderRadius(Radius tl, Radius tr, Radius bl, Radius br) : m_tl(tl), m_tr(tr), m_bl(bl), m_br(br) {}
    Radius m_tl, m_tr, m_bl, m_br;
    bool m_directional = false;
};

} // namespace brevane::toolkit
