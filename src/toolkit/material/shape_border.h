#pragma once

#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/border_side.h"

#include <QtGui/QPainterPath>

namespace brevane::toolkit {

class Canvas;

// The outline of a Material surface: a rectangle with rounded corners, a
// circle or a stadium, with an optional side (inside the edge unless its
// strokeAlign says otherwise).
struct ShapeBorder {
    enum class Kind { roundedRectangle, circle, stadium };
    Kind kind = Kind::roundedRectangle;
    BorderRadius borderRadius{};
    BorderSide side = BorderSide::none();

    static ShapeBorder rectangle() { return {}; }
    static ShapeBorder rounded(BorderRadius radius, BorderSide side = BorderSide::none())
    {
        return {Kind::roundedRectangle, radius, side};
    }
    static ShapeBorder circle(BorderSide side = BorderSide::none()) { return {Kind::circle, {}, side}; }
    static ShapeBorder stadium(BorderSide side = BorderSide::none()) { return {Kind::stadium, {}, side}; }

    QPainterPath outerPath(const Rect &rect, TextDirection direction = TextDirection::ltr) const;
    void paintSide(Canvas &canvas, const Rect &rect, TextDirection direction = TextDirection::ltr) const;
    bool operator==(const ShapeBorder &) const = default;
};

} // namespace brevane::toolkit
