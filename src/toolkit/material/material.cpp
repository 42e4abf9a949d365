#include "toolkit/material/material.h"

#include "toolkit/material/theme.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>
#include <array>

namespace brevane::toolkit {

// ----------------------------------------------------------- RenderMaterial

void RenderMaterial::setShape(const ShapeBorder &value)
{
    if (value == m_shape)
        return;
    m_shape = value;
    markNeedsPaint();
}

void RenderMaterial::setColor(Color value)
{
    if (value == m_color)
        return;
    m_color = value;
    markNeedsPaint();
}

void RenderMaterial::setShadowColor(Color value)
{
    if (value == m_shadowColor)
        return;
    m_shadowColor = value;
    markNeedsPaint();
}

void RenderMaterial::setElevation(double value)
{
    value = std::max(0.0, value);
    if (value == m_elevation)
        return;
    m_elevation = value;
    markNeedsPaint();
}

void RenderMaterial::setClipBehavior(Clip value)
{
    if (value == m_clip)
        return;
    m_clip = value;
    markNeedsPaint();
}

void RenderMaterial::setTextDirection(TextDirection value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    markNeedsPaint();
}

void RenderMaterial::addInkFeature(InkFeature *feature)
{
    m_features.push_back(feature);
    markNeedsPaint();
}

void RenderMaterial::removeInkFeature(InkFeature *feature)
{
    std::erase(m_features, feature);
    markNeedsPaint();
}

bool RenderMaterial::hitTestSelf(const Offset &position)
{
    return m_shape.outerPath(Rect(Offset(), size()), m_direction).contains(position);
}

void RenderMaterial::paint(PaintingContext &context, const Offset &offset)
{
    const Rect bounds(offset, size());
    const QPainterPath path = m_shape.outerPath(bounds, m_direction);
    Canvas &canvas = context.canvas();
    // 1. Shadow, 2. colour, 3. ink, 4. content (clipped when asked), 5. side.
    canvas.drawShadow(path, m_shadowColor, m_elevation, !m_color.isOpaque());
    if (!m_color.isTransparent()) {
        Paint fill;
        fill.color = m_color;
        canvas.drawPath(path, fill);
    }
    auto content = [this](PaintingContext &ctx, const Offset &at) {
        if (!m_features.empty()) {
            Canvas &c = ctx.canvas();
            c.save();
            c.translate(at.x(), at.y());
            c.clipRect(Rect(Offset(), size()));
            for (InkFeature *feature : m_features)
                feature->paintFeature(c, size());
            c.restore();
        }
        RenderProxyBox::paint(ctx, at);
    };
    if (m_clip != Clip::none)
        context.pushClipPath(offset, Rect(Offset(), size()), m_shape.outerPath(Rect(Offset(), size()), m_direction),
                             content, m_clip);
    else
        content(context, offset);
    m_shape.paintSide(canvas, bounds, m_direction);
}

// ----------------------------------------------------------------- Material

Color Material::applySurfaceTint(Color color, std::optional<Color> tint, double elevation)
{
    if (!tint || tint->isTransparent() || elevation <= 0)
        return color;
    // Tint opacity by elevation, interpolated between the Material levels.
    static constexpr std::array<std::pair<double, double>, 6> kLevels{
        {{0, 0}, {1, 0.05}, {3, 0.08}, {6, 0.11}, {8, 0.12}, {12, 0.14}}};
    double opacity = kLevels.back().second;
    for (std::size_t i = 1; i < kLevels.size(); ++i)
        if (elevation < kLevels[i].first) {
            const auto [e0, o0] = kLevels[i - 1];
            const auto [e1, o1] = kLevels[i];
            opacity = o0 + (o1 - o0) * (elevation - e0) / (e1 - e0);
            break;
        }
    const Color over = tint->withOpacity(opacity);
    const double a = over.opacity();
    auto mix = [a](int under, int top) { return int(std::lround(under * (1 - a) + top * a)); };
    return Color::fromARGB(color.alpha(), mix(color.red(), over.red()), mix(color.green(), over.green()),
                           mix(color.blue(), over.blue()));
}

WidgetRef Material::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    Color color = Color::transparent;
    if (args.type != MaterialType::transparency)
        color = args.color.value_or(args.type == MaterialType::card ? theme.cardColor : theme.canvasColor);
    color = applySurfaceTint(color, args.surfaceTintColor, args.elevation);
    ShapeBorder shape;
    if (args.shape)
        shape = *args.shape;
    else if (args.type == MaterialType::circle)
        shape = ShapeBorder::circle();
    else if (args.borderRadius)
        shape = ShapeBorder::rounded(*args.borderRadius);
    else if (args.type == MaterialType::card)
        shape = ShapeBorder::rounded(BorderRadius::circular(2));
    else if (args.type == MaterialType::button)
        shape = ShapeBorder::rounded(BorderRadius::circular(2));
    // The surface sets the text style outright: nothing of the app's
    // error style above it leaks through.
    WidgetRef content =
        DefaultTextStyle::make({.style = args.textStyle.value_or(theme.textTheme.bodyMedium), .child = args.child});
    return std::make_shared<MaterialSurface>(MaterialSurface::Args{
        .shape = shape,
        .color = color,
        .shadowColor = args.shadowColor.value_or(theme.shadowColor),
        .elevation = args.type == MaterialType::transparency ? 0 : args.elevation,
        .clipBehavior = args.clipBehavior,
        .child = content});
}

RenderMaterial *Material::of(BuildContext &context)
{
    RenderMaterial *found = nullptr;
    context.visitAncestorElements([&found](Element *e) {
        if (typeid(e->widget()) == typeid(MaterialSurface)) {
            found = dynamic_cast<RenderMaterial *>(static_cast<RenderObjectElement *>(e)->renderObject());
            return false;
        }
        return true;
    });
    return found;
}

std::unique_ptr<RenderObject> MaterialSurface::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderMaterial>();
    updateRenderObject(context, *r);
    return r;
}

void MaterialSurface::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    auto &r = static_cast<RenderMaterial &>(renderObject);
    r.setShape(args.shape);
    r.setColor(args.color);
    r.setShadowColor(args.shadowColor);
    r.setElevation(args.elevation);
    r.setClipBehavior(args.clipBehavior);
    r.setTextDirection(Directionality::of(context));
}

} // namespace brevane::toolkit
