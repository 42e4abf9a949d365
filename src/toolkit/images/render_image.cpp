#include "toolkit/images/render_image.h"

namespace brevane::toolkit {

template<typename T>
static bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void RenderImage::setImage(const QImage &image)
{
    if (image.cacheKey() == m_image.cacheKey())
        return;
    const bool sizeChanged = image.size() != m_image.size();
    m_image = image;
    markNeedsPaint();
    if (sizeChanged && (!m_width || !m_height))
        markNeedsLayout();
}

void RenderImage::setWidth(std::optional<double> v) { if (assign(m_width, v)) markNeedsLayout(); }
void RenderImage::setHeight(std::optional<double> v) { if (assign(m_height, v)) markNeedsLayout(); }
void RenderImage::setScale(double v) { if (assign(m_scale, v > 0 ? v : 1.0)) markNeedsLayout(); }
void RenderImage::setColor(std::optional<Color> v) { if (assign(m_color, v)) markNeedsPaint(); }
void RenderImage::setColorBlendMode(BlendMode v) { if (assign(m_blendMode, v)) markNeedsPaint(); }
void RenderImage::setFit(std::optional<BoxFit> v) { if (assign(m_fit, v)) markNeedsPaint(); }
void RenderImage::setAlignment(Alignment v) { if (assign(m_alignment, v)) markNeedsPaint(); }
void RenderImage::setFilterQuality(FilterQuality v) { if (assign(m_filterQuality, v)) markNeedsPaint(); }
void RenderImage::setOpacity(double v) { if (assign(m_opacity, std::clamp(v, 0.0, 1.0))) markNeedsPaint(); }

Size RenderImage::sizeForConstraints(const BoxConstraints &given) const
{
    // Step 1.
    const BoxConstraints constraints = BoxConstraints::tightFor(m_width, m_height).enforce(given);
    // Step 2.
    if (m_image.isNull())
        return constraints.smallest();
    return constraints.constrainSizeAndAttemptToPreserveAspectRatio(
        Size(m_image.width() / m_scale, m_image.height() / m_scale));
}

void RenderImage::performLayout()
{
    setSize(sizeForConstraints(constraints()));
}

Size RenderImage::computeDryLayout(const BoxConstraints &constraints)
{
    return sizeForConstraints(constraints);
}

double RenderImage::computeMinIntrinsicWidth(double height)
{
    if (!m_width && !m_height)
        return 0;
    return sizeForConstraints(BoxConstraints::tightForFinite(kInfinity, height)).width();
}

double RenderImage::computeMaxIntrinsicWidth(double height)
{
    return sizeForConstraints(BoxConstraints::tightForFinite(kInfinity, height)).width();
}

double RenderImage::computeMinIntrinsicHeight(double width)
{
    if (!m_width && !m_height)
        return 0;
    return sizeForConstraints(BoxConstraints::tightForFinite(width, kInfinity)).height();
}

double RenderImage::computeMaxIntrinsicHeight(double width)
{
    return sizeForConstraints(BoxConstraints::tightForFinite(width, kInfinity)).height();
}

void RenderImage::paint(PaintingContext &context, const Offset &offset)
{
    if (m_image.isNull())
        return;
    paintImage(context.canvas(), PaintImageArgs{.rect = Rect(offset, size()),
                                                .image = &m_image,
                                                .scale = m_scale,
                                                .fit = m_fit,
                                                .alignment = m_alignment,
                                                .color = m_color,
                                                .colorBlendMode = m_blendMode,
                                                .filterQuality = m_filterQuality,
                                                .opacity = m_opacity});
}

} // namespace brevane::toolkit
