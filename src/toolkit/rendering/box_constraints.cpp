#include "toolkit/rendering/box_constraints.h"

#include <algorithm>

namespace brevane::toolkit {

BoxConstraints BoxConstraints::deflate(const EdgeInsets &edges) const
{
    const double horizontal = edges.horizontal();
    const double vertical = edges.vertical();
    const double deflatedMinWidth = std::max(0.0, m_minWidth - horizontal);
    const double deflatedMinHeight = std::max(0.0, m_minHeight - vertical);
    return BoxConstraints(deflatedMinWidth, std::max(deflatedMinWidth, m_maxWidth - horizontal), deflatedMinHeight,
                          std::max(deflatedMinHeight, m_maxHeight - vertical));
}

BoxConstraints BoxConstraints::enforce(const BoxConstraints &c) const
{
    return BoxConstraints(std::clamp(m_minWidth, c.m_minWidth, c.m_maxWidth),
                          std::clamp(m_maxWidth, c.m_minWidth, c.m_maxWidth),
                          std::clamp(m_minHeight, c.m_minHeight, c.m_maxHeight),
                          std::clamp(m_maxHeight, c.m_minHeight, c.m_maxHeight));
}

BoxConstraints BoxConstraints::tighten(std::optional<double> width, std::optional<double> height) const
{
    return BoxConstraints(width ? std::clamp(*width, m_minWidth, m_maxWidth) : m_minWidth,
                          width ? std::clamp(*width, m_minWidth, m_maxWidth) : m_maxWidth,
                          height ? std::clamp(*height, m_minHeight, m_maxHeight) : m_minHeight,
                          height ? std::clamp(*height, m_minHeight, m_maxHeight) : m_maxHeight);
}

BoxConstraints BoxConstraints::normalize() const
{
    if (isNormalized())
        return *this;
    auto cleanMin = [](double v) { return std::isnan(v) || v < 0 ? 0.0 : v; };
    auto cleanMax = [](double v) { return std::isnan(v) ? kInfinity : v; };
    const double minW = cleanMin(m_minWidth), minH = cleanMin(m_minHeight);
    return BoxConstraints(minW, std::max(minW, cleanMax(m_maxWidth)), minH, std::max(minH, cleanMax(m_maxHeight)));
}

double BoxConstraints::constrainWidth(double width) const
{
    return std::clamp(width, m_minWidth, std::max(m_minWidth, m_maxWidth));
}

double BoxConstraints::constrainHeight(double height) const
{
    return std::clamp(height, m_minHeight, std::max(m_minHeight, m_maxHeight));
}

Size BoxConstraints::constrainSizeAndAttemptToPreserveAspectRatio(const Size &size) const
{
    if (isTight())
        return smallest();
    double width = size.width();
    double height = size.height();
    if (width <= 0 || height <= 0)
        return constrain(Size(std::max(0.0, width), std::max(0.0, height)));
    const double aspectRatio = width / height;
    if (width > m_maxWidth) {
        width = m_maxWidth;
        height = width / aspectRatio;
    }
    if (height > m_maxHeight) {
        height = m_maxHeight;
        width = height * aspectRatio;
    }
    if (width < m_minWidth) {
        width = m_minWidth;
        height = width / aspectRatio;
    }
    if (height < m_minHeight) {
        height = m_minHeight;
        width = height * aspectRatio;
    }
    return constrain(Size(width, height));
}

bool BoxConstraints::isSatisfiedBy(const Size &size) const
{
    return m_minWidth <= size.width() && size.width() <= m_maxWidth && m_minHeight <= size.height()
           && size.height() <= m_maxHeight;
}

bool BoxConstraints::isNormalized() const
{
    // NaN fails every comparison.
    return m_minWidth >= 0 && m_minWidth <= m_maxWidth && m_minHeight >= 0 && m_minHeight <= m_maxHeight;
}

QString BoxConstraints::toString() const
{
    auto describe = [](double min, double max, const char *dim) {
        auto num = [](double v) { return std::isfinite(v) ? QString::number(v, 'f', 1) : QStringLiteral("Infinity"); };
        if (min == max)
            return QStringLiteral("%1=%2").arg(QLatin1String(dim), num(min));
        return QStringLiteral("%1<=%2<=%3").arg(num(min), QLatin1String(dim), num(max));
    };
    if (m_minWidth == 0 && m_minHeight == 0 && !std::isfinite(m_maxWidth) && !std::isfinite(m_maxHeight))
        return QStringLiteral("BoxConstraints(unconstrained)");
    return QStringLiteral("BoxConstraints(%1, %2)").arg(describe(m_minWidth, m_maxWidth, "w"),
                                                         describe(m_minHeight, m_maxHeight, "h"));
}

} // namespace brevane::toolkit
