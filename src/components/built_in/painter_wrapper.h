#pragma once

#include "toolkit/rendering/proxy_box.h"

#include <memory>

namespace brevane {

class Processor;
class VykClass;

// A custom painter whose drawing is the user's code: the scope that ran the
// painter parameter's code declares "paint" (called with a Canvas and a
// Size on every paint) and may declare "shouldRepaint".
class PainterWrapper : public toolkit::CustomPainter, public std::enable_shared_from_this<PainterWrapper> {
public:
    explicit PainterWrapper(std::shared_ptr<Processor> scope);

    // Without a "paint" function nothing is painted. A failure of the
    // user's code is logged and ends the painting; the canvas is left as
    // it was handed over.
    void paint(toolkit::Canvas &canvas, const toolkit::Size &size) const override;
    // The answer of "shouldRepaint" called with the old painter; true when
    // the function is missing, fails or returns no bool.
    bool shouldRepaint(const toolkit::CustomPainter &oldDelegate) const override;

    const std::shared_ptr<Processor> &scope() const { return m_scope; }

private:
    std::shared_ptr<Processor> m_scope;
    std::shared_ptr<VykClass> m_canvasClass;
    std::shared_ptr<VykClass> m_sizeClass;
};

} // namespace brevane
