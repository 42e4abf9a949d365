#pragma once

#include "toolkit/painting/color.h"

namespace brevane::toolkit {

enum class BorderStyle { none, solid };

// One side of a border, or the line around a shape. strokeAlign -1 paints
// inside the edge (the default), 0 centred on it, 1 outside. A side that
// is not given is none(): nothing is drawn.
struct BorderSide {
    Color color = Color::black;
    double width = 1.0;
    BorderStyle style = BorderStyle::solid;
    double strokeAlign = -1.0;

    static BorderSide none() { return BorderSide{Color::black, 0.0, BorderStyle::none}; }
    // True when the side draws something.
    bool isVisible() const { return style != BorderStyle::none && width > 0 && !color.isTransparent(); }
    // How far the stroke reaches inside and outside the edge.
    double strokeInset() const { return width * (1 - (1 + strokeAlign) / 2); }
    double strokeOutset() const { return width * (1 + strokeAlign) / 2; }
    bool operator==(const BorderSide &) const = default;
};

} // namespace brevane::toolkit
