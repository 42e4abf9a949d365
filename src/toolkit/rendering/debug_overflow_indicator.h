#pragma once

#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/render_object.h"

namespace brevane::toolkit {

// Formats an overflow amount as the toolkit's messages do: whole pixels above
// 10, one decimal above 1, three significant digits below.
QString formatOverflowPixels(double value);

// Measures and shows overflow: the striped yellow and black marker on each
// overflowing edge with its label ("RIGHT OVERFLOWED BY 12 PIXELS"), and a
// framework error reported once per render object until the overflow ends.
class OverflowIndicator {
public:
    // `overflow` holds how far the children reach past each edge of
    // `containerRect`, which is in the painter's coordinates.
    void paint(PaintingContext &context, const Offset &offset, const Rect &containerRect, const Rect &childRect,
               const RenderObject &owner);
    void reset() { m_reported = false; }
    // The error text for the overflow of `owner` past `containerRect`.
    static QString describe(const RenderObject &owner, const EdgeInsets &overflow);
    static EdgeInsets overflowOf(const Rect &containerRect, const Rect &childRect);

private:
    bool m_reported = false;
};

} // namespace brevane::toolkit
