#pragma once

// How the editor and the preview draw paint objects: one painter per shape,
// built from the object's current values. Each draws into the object's own
// box (its surface is width x height) and turns the shape about the box's
// centre; the exported app draws with generated code instead.

#include "toolkit/painting/color.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/text/text_style.h"

#include <string>

namespace brevane {

// Shared by the shapes: paint style, stroke and the box's turn.
struct ShapePaint {
    toolkit::Color color;
    bool fill = false;
    double strokeWidth = 0;
    double width = 0;
    double height = 0;
    double rotation = 0; // degrees

    bool operator==(const ShapePaint &) const = default;
};

class RectPainter : public toolkit::CustomPainter {
public:
    RectPainter(ShapePaint shape, double borderRadius) : shape(shape), borderRadius(borderRadius) {}
    void paint(toolkit::Canvas &canvas, const toolkit::Size &size) const override;
    bool shouldRepaint(const toolkit::CustomPainter &oldDelegate) const override;

    const ShapePaint shape;
    const double borderRadius;
};

// A whole oval, or the upper half of an oval twice the box's height.
class CirclePainter : public toolkit::CustomPainter {
public:
    CirclePainter(ShapePaint shape, bool halfDisc) : shape(shape), halfDisc(halfDisc) {}
    void paint(toolkit::Canvas &canvas, const toolkit::Size &size) const override;
    // The half-disc flag is not compared.
    bool shouldRepaint(const toolkit::CustomPainter &oldDelegate) const override;

    const ShapePaint shape;
    const bool halfDisc;
};

// Corners from the surface size; turned about the stored width and height.
class TrianglePainter : public toolkit::CustomPainter {
public:
    explicit TrianglePainter(ShapePaint shape) : shape(shape) {}
    void paint(toolkit::Canvas &canvas, const toolkit::Size &size) const override;
    bool shouldRepaint(const toolkit::CustomPainter &oldDelegate) const override;

    const ShapePaint shape;
};

struct TextPaint {
    toolkit::Color color; // background
    bool fill = false;    // draw the background
    double width = 0;
    double height = 0;
    double rotation = 0;
    double backgroundRadius = 0;
    std::string text;
    double fontSize = 0;
    // Compared for repainting only; the drawing uses the default family.
    std::string fontFamily;
    toolkit::Color fontColor;
    toolkit::TextAlign textAlign = toolkit::TextAlign::start;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextPaint &) const = default;
};

class VykTextPainter : public toolkit::CustomPainter {
public:
    explicit VykTextPainter(TextPaint text) : text(std::move(text)) {}
    void paint(toolkit::Canvas &canvas, const toolkit::Size &size) const override;
    bool shouldRepaint(const toolkit::CustomPainter &oldDelegate) const override;
    // Where the laid-out text goes on a surface: left/start at 0, right/end
    // at the far edge, center/justify in the middle; always at the top.
    static toolkit::Offset getOffset(toolkit::TextAlign align, const toolkit::Size &size,
                                     const toolkit::Size &textSize);

    const TextPaint text;
};

} // namespace brevane
