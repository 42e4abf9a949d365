#pragma once

// Widgets and values that many toolkit tests build the same way.

#include "toolkit/material/theme.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

// A keyed box of a fixed size.
inline WidgetRef box(double w, double h, int key = 0)
{
    return SizedBox::make({.key = Key::value(key), .width = w, .height = h});
}

// Places a child at the top left, loosely constrained.
inline WidgetRef topLeft(WidgetRef child)
{
    return Align::make({.alignment = Alignment::topLeft, .child = std::move(child)});
}

inline Rect r(double x, double y, double w, double h) { return Rect(x, y, w, h); }

inline const ColorScheme &lightScheme() { return ThemeData::light().colorScheme; }

} // namespace brevane::toolkit
