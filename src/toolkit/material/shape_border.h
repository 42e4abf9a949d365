#pragma once

#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/color.h"

#include <QtGui/QPainterPath>

namespace brevane::toolkit {

class Canvas;

// A line around a shape.
struct BorderSide {
    Color color = Color::black;
    double width = 0; // 0 draws nothing
    bool operator==(const BorderSide &) const = default;
};

// The outline of a Material surface: a rectangle with rounded corners, a
// circle or a stadium, with an optional side drawn inside the edge.
struct ShapeBorder {
    enum class Kind { roundedRectangle, circle, stadium };
    Kind kind = Kind::roundedRectangle;
    BorderRadius borderRadius{};
    BorderSide side{};

    static ShapeBorder rectangle() { return {}; }
    static ShapeBorder rounded(BorderRadius radius, BorderSide side = {}) { return {Kind::roundedRectangle, radius, side}; }
    static ShapeBorder circle(BorderSide side = {}) { return {Kind::circle, {}, side}; }
    static ShapeBorder stadium(BorderSide side = {}) { return {Kind::stadium, {}, side}; }

    QPainterPath outerPath(const Rect &rect, TextDirection direction = TextDirection::ltr) const;
    void paintSide(Canvas &canvas, const Rect &rect, TextDirection direction = TextDirection::ltr) const;
    bool operator==(const ShapeBorder &) const = default;
};

} // namespace brevane::toolkit
