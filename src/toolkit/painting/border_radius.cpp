#include "toolkit/painting/border_radius.h"

#include <algorithm>

namespace brevane::toolkit {

RRect RRect::scaledRadii() const
{
    double scale = 1.0;
    auto limit = [&scale](double sum, double extent) {
        if (sum > extent && sum > 0)
            scale = std::min(scale, extent / sum);
    };
    const double w = std::max(0.0, m_rect.width()), h = std::max(0.0, m_rect.height());
    limit(m_tl.x + m_tr.x, w);
    limit(m_bl.x + m_br.x, w);
    limit(m_tl.y + m_bl.y, h);
    limit(m_tr.y + m_br.y, h);
    auto clean = [scale](Radius r) {
        return r.isZero() ? Radius{} : Radius{r.x * scale, r.y * scale};
    };
    return RRect(m_rect, clean(m_tl), clean(m_tr), clean(m_br), clean(m_bl));
}

RRect RRect::deflate(double d) const
{
    auto shrink = [d](Radius r) { return Radius{std::max(0.0, r.x - d), std::max(0.0, r.y - d)}; };
    const Rect rect = m_rect.adjusted(d, d, -d, -d);
    return RRect(Rect(rect.topLeft(), Size(std::max(0.0, rect.width()), std::max(0.0, rect.height()))),
                 shrink(m_tl), shrink(m_tr), shrink(m_br), shrink(m_bl));
}

RRect RRect::shift(const Offset &offset) const
{
    return RRect(m_rect.translated(offset), m_tl, m_tr, m_br, m_bl);
}

bool RRect::contains(const Offset &point) const
{
    if (!m_rect.contains(point))
        return false;
    if (isRect())
        return true;
    return toPath().contains(point);
}

QPainterPath RRect::toPath() const
{
    QPainterPath path;
    const RRect s = scaledRadii();
    const Rect &r = s.m_rect;
    if (s.isRect()) {
        path.addRect(r);
        return path;
    }
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    path.moveTo(l + s.m_tl.x, t);
    path.lineTo(rt - s.m_tr.x, t);
    if (!s.m_tr.isZero())
        path.arcTo(Rect(rt - 2 * s.m_tr.x, t, 2 * s.m_tr.x, 2 * s.m_tr.y), 90, -90);
    path.lineTo(rt, b - s.m_br.y);
    if (!s.m_br.isZero())
        path.arcTo(Rect(rt - 2 * s.m_br.x, b - 2 * s.m_br.y, 2 * s.m_br.x, 2 * s.m_br.y), 0, -90);
    path.lineTo(l + s.m_bl.x, b);
    if (!s.m_bl.isZero())
        path.arcTo(Rect(l, b - 2 * s.m_bl.y, 2 * s.m_bl.x, 2 * s.m_bl.y), 270, -90);
    path.lineTo(l, t + s.m_tl.y);
    if (!s.m_tl.isZero())
        path.arcTo(Rect(l, t, 2 * s.m_tl.x, 2 * s.m_tl.y), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace brevane::toolkit
