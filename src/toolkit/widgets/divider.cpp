#include "toolkit/widgets/divider.h"

#include "toolkit/rendering/proxy_box.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"

namespace brevane::toolkit {

namespace {
DividerDefaults::ColorResolver &resolverSlot()
{
    static DividerDefaults::ColorResolver resolver;
    return resolver;
}
} // namespace

Color DividerDefaults::resolveColor(BuildContext &context)
{
    const auto &resolver = resolverSlot();
    return resolver ? resolver(context) : color;
}

DividerDefaults::ColorResolver DividerDefaults::setColorResolver(ColorResolver resolver)
{
    return std::exchange(resolverSlot(), std::move(resolver));
}

WidgetRef Divider::build(BuildContext &context) const
{
    const double height = args.height.value_or(DividerDefaults::space);
    const double thickness = args.thickness.value_or(DividerDefaults::thickness);
    const Color color = args.color.value_or(DividerDefaults::resolveColor(context));
    BoxDecoration line;
    line.border = Border::only(std::nullopt, std::nullopt, BorderSide{color, thickness}, std::nullopt);
    return SizedBox::make({.height = height,
                           .child = Center::make({.child = Container::make({
                                                      .decoration = line,
                                                      .height = thickness,
                                                      .margin = EdgeInsets::directional(args.indent.value_or(0), 0,
                                                                                        args.endIndent.value_or(0), 0),
                                                  })})});
}

WidgetRef VerticalDivider::build(BuildContext &context) const
{
    const double width = args.width.value_or(DividerDefaults::space);
    const double thickness = args.thickness.value_or(DividerDefaults::thickness);
    const Color color = args.color.value_or(DividerDefaults::resolveColor(context));
    BoxDecoration line;
    line.border = Border::only(std::nullopt, std::nullopt, std::nullopt, BorderSide{color, thickness});
    return SizedBox::make({.width = width,
                           .child = Center::make({.child = Container::make({
                                                      .decoration = line,
                                                      .width = thickness,
                                                      .margin = EdgeInsets::only(0, args.indent.value_or(0), 0,
                                                                                 args.endIndent.value_or(0)),
                                                  })})});
}

namespace {
class PlaceholderPainter : public CustomPainter {
public:
    PlaceholderPainter(Color color, double strokeWidth) : m_color(color), m_strokeWidth(strokeWidth) {}
    void paint(Canvas &canvas, const Size &size) const override
    {
        Paint p;
        p.color = m_color;
        p.style = PaintingStyle::stroke;
        p.strokeWidth = m_strokeWidth;
        const Rect rect(Offset(), size);
        QPainterPath path;
        path.addRect(rect);
        path.moveTo(rect.topRight());
        path.lineTo(rect.bottomLeft());
        path.moveTo(rect.topLeft());
        path.lineTo(rect.bottomRight());
        canvas.drawPath(path, p);
    }
    bool shouldRepaint(const CustomPainter &old) const override
    {
        const auto &o = static_cast<const PlaceholderPainter &>(old);
        return o.m_color != m_color || o.m_strokeWidth != m_strokeWidth;
    }

private:
    Color m_color;
    double m_strokeWidth;
};
} // namespace

WidgetRef Placeholder::build(BuildContext &) const
{
    return LimitedBox::make({.maxWidth = args.fallbackWidth, .maxHeight = args.fallbackHeight,
                             .child = CustomPaint::make({.painter = std::make_shared<PlaceholderPainter>(args.color, args.strokeWidth),
                                                         .size = Size(kInfinity, kInfinity),
                                                         .child = args.child})});
}

} // namespace brevane::toolkit
