#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <cmath>
#include <limits>

namespace brevane::toolkit {

// Geometry in logical pixels. Qt's default QSizeF is (-1, -1); always
// construct sizes explicitly.
using Offset = QPointF;
using Size = QSizeF;
using Rect = QRectF;

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

enum class Axis { horizontal, vertical };
// The direction in which content grows along an axis.
enum class AxisDirection { up, right, down, left };
enum class TextDirection { rtl, ltr };
enum class VerticalDirection { up, down };
enum class TextBaseline { alphabetic, ideographic };
enum class Clip { none, hardEdge, antiAlias, antiAliasWithSaveLayer };
enum class BoxShape { rectangle, circle };
enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };
enum class OverflowBoxFit { max, deferToChild };
enum class HitTestBehavior { deferToChild, opaque, translucent };
enum class BlendMode {
    clear, src, dst, srcOver, dstOver, srcIn, dstIn, srcOut, dstOut, srcATop, dstATop, xor_,
    plus, modulate, screen, overlay, darken, lighten, colorDodge, colorBurn, hardLight,
    softLight, difference, exclusion, multiply, hue, saturation, color, luminosity
};

inline Axis axisDirectionToAxis(AxisDirection d)
{
    return d == AxisDirection::up || d == AxisDirection::down ? Axis::vertical : Axis::horizontal;
}

inline Axis flipAxis(Axis axis) { return axis == Axis::horizontal ? Axis::vertical : Axis::horizontal; }

inline double mainExtent(const Size &size, Axis axis)
{
    return axis == Axis::horizontal ? size.width() : size.height();
}
inline double crossExtent(const Size &size, Axis axis)
{
    return axis == Axis::horizontal ? size.height() : size.width();
}
inline Size sizeOnAxis(Axis axis, double main, double cross)
{
    return axis == Axis::horizontal ? Size(main, cross) : Size(cross, main);
}
inline Offset offsetOnAxis(Axis axis, double main, double cross)
{
    return axis == Axis::horizontal ? Offset(main, cross) : Offset(cross, main);
}

inline bool isFiniteSize(const Size &size) { return std::isfinite(size.width()) && std::isfinite(size.height()); }

// Doubles are compared with a small tolerance where layout sums them up.
inline bool nearEqual(double a, double b, double epsilon = 1e-10)
{
    if (a == b)
        return true;
    return std::abs(a - b) <= epsilon;
}

} // namespace brevane::toolkit
