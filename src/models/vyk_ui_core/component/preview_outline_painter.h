#pragma once

#include "toolkit/rendering/proxy_box.h"

namespace brevane {

// Draws the outline of a component in the preview.
class PreviewComponentOutlinePainter : public toolkit::CustomPainter {
public:
    explicit PreviewComponentOutlinePainter(toolkit::Color color, double strokeWidth = 1)
        : color(color), strokeWidth(strokeWidth) {}
    void paint(toolkit::Canvas &canvas, const toolkit::Size &size) const override;
    bool shouldRepaint(const toolkit::CustomPainter &oldDelegate) const override;

    const toolkit::Color color;
    const double strokeWidth;
};

} // namespace brevane
