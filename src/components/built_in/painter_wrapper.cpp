#include "components/built_in/painter_wrapper.h"

#include "common/logger.h"
#include "compiler/classes/vyk_canvas.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_module_classes.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/vyk_process_error.h"
#include "toolkit/painting/canvas.h"

#include <algorithm>
#include <cmath>

namespace brevane {

using vyk::Value;

namespace {

toolkit::Color toColor(const HostColor &c)
{
    auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return toolkit::Color::fromARGB(channel(c.alpha), channel(c.red), channel(c.green), channel(c.blue));
}

toolkit::Paint toPaint(const HostPaint &p)
{
    toolkit::Paint paint;
    paint.color = toColor(p.color);
    paint.strokeWidth = p.strokeWidth;
    paint.style = p.style == HostPaintingStyle::stroke ? toolkit::PaintingStyle::stroke : toolkit::PaintingStyle::fill;
    paint.strokeCap = p.strokeCap == HostStrokeCap::round    ? toolkit::StrokeCap::round
                      : p.strokeCap == HostStrokeCap::square ? toolkit::StrokeCap::square
                                                             : toolkit::StrokeCap::butt;
    paint.strokeJoin = p.strokeJoin == HostStrokeJoin::round   ? toolkit::StrokeJoin::round
                       : p.strokeJoin == HostStrokeJoin::bevel ? toolkit::StrokeJoin::bevel
                                                               : toolkit::StrokeJoin::miter;
    return paint;
}

toolkit::Rect toRect(const HostRect &r)
{
    return toolkit::Rect(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// The toolkit canvas as the interpreter's drawing surface.
class ToolkitSurface : public VykCanvasSurface {
public:
    explicit ToolkitSurface(toolkit::Canvas &canvas) : m_canvas(canvas) {}
    void drawRect(const HostRect &rect, const HostPaint &paint) override { m_canvas.drawRect(toRect(rect), toPaint(paint)); }
    void drawOval(const HostRect &rect, const HostPaint &paint) override { m_canvas.drawOval(toRect(rect), toPaint(paint)); }
    void drawColor(const HostColor &color) override { m_canvas.drawColor(toColor(color)); }
    void save() override { m_canvas.save(); }
    void restore() override { m_canvas.restore(); }
    void translate(double dx, double dy) override { m_canvas.translate(dx, dy); }
    void rotate(double radians) override { m_canvas.rotate(radians); }
    void scale(double sx, double sy) override { m_canvas.scale(sx, sy); }

private:
    toolkit::Canvas &m_canvas;
};

std::shared_ptr<VykFunction> ownFunction(Processor &scope, const std::string &name)
{
    auto it = scope.functions.find(name);
    return it == scope.functions.end() ? nullptr : it->second;
}

} // namespace

PainterWrapper::PainterWrapper(std::shared_ptr<Processor> scope)
    : m_scope(std::move(scope)), m_canvasClass(moduleClass("Canvas")), m_sizeClass(moduleClass("Size"))
{
}

void PainterWrapper::paint(toolkit::Canvas &canvas, const toolkit::Size &size) const
{
    auto paintFunction = m_scope && m_canvasClass && m_sizeClass ? ownFunction(*m_scope, "paint") : nullptr;
    if (!paintFunction)
        return;
    auto handle = std::make_shared<VykCanvasHandle>();
    ToolkitSurface surface(canvas);
    handle->surface = &surface;
    const int saveCount = canvas.saveCount();
    try {
        paintFunction->execute(m_scope.get(), nullptr,
                               {newCanvasInstance(m_scope.get(), handle),
                                newSizeInstance(m_scope.get(), size.width(), size.height())});
    } catch (const std::exception &error) {
        // Interpreter errors and host failures alike: painting must not throw.
        debugPrint(std::string("painter failed: ") + error.what());
    }
    // A canvas kept by the code draws nothing after this paint.
    handle->surface = nullptr;
    canvas.restoreToCount(saveCount);
}

bool PainterWrapper::shouldRepaint(const toolkit::CustomPainter &oldDelegate) const
{
    auto function = m_scope ? ownFunction(*m_scope, "shouldRepaint") : nullptr;
    if (!function)
        return true;
    Value old;
    if (const auto *wrapper = dynamic_cast<const PainterWrapper *>(&oldDelegate))
        if (auto shared = wrapper->weak_from_this().lock())
            old = Value::object(Value::Kind::host, std::const_pointer_cast<PainterWrapper>(shared));
    try {
        Value answer = function->execute(m_scope.get(), nullptr, {old});
        return answer.isBool() ? answer.asBool() : true;
    } catch (const std::exception &error) {
        debugPrint(std::string("painter shouldRepaint failed: ") + error.what());
    }
    return true;
}

} // namespace brevane
