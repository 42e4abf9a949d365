#pragma once

#include "models/paint/vyk_painter.h"
#include "models/vyk_ui_core/component/component_model.h"

#include <string>

namespace brevane {

class CodeParameter;

// "CustomPaint": a drawing area of the painter parameter's size. It draws
// the painter's code first and then its paint objects, each in its own box,
// clipped to the area.
class CCustomPaint : public Component, public VykPainter {
public:
    CCustomPaint();

    std::shared_ptr<const toolkit::Widget> create(toolkit::Element &context) override;

    // The painter parameter (the first one); null if a document replaced it.
    CodeParameter *painterParameter() const;
    // The class the painter parameter's export calls: the upper camel case
    // of its display name followed by the number that identifies it.
    std::string painterClassName() const;
    // The painter class file of the exported app: draws the paint objects
    // in order and never asks to repaint.
    std::string implCodeFor(const std::string &packageName) const;
};

} // namespace brevane
