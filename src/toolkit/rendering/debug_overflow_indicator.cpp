#include "toolkit/rendering/debug_overflow_indicator.h"

#include "toolkit/foundation/diagnostics.h"

#include <QtGui/QFont>
#include <QtGui/QLinearGradient>

namespace brevane::toolkit {

namespace {
constexpr double kMarkerDepth = 10.0;
constexpr Color kBlack(0xBF000000);
constexpr Color kYellow(0xBFFFFF00);
} // namespace

QString formatOverflowPixels(double value)
{
    if (value > 10.0)
        return QString::number(value, 'f', 0);
    if (value > 1.0)
        return QString::number(value, 'f', 1);
    return QString::number(value, 'g', 3);
}

EdgeInsets OverflowIndicator::overflowOf(const Rect &container, const Rect &child)
{
    return EdgeInsets::fromLTRB(std::max(0.0, container.left() - child.left()),
                                std::max(0.0, container.top() - child.top()),
                                std::max(0.0, child.right() - container.right()),
                                std::max(0.0, child.bottom() - container.bottom()));
}

QString OverflowIndicator::describe(const RenderObject &owner, const EdgeInsets &overflow)
{
    QStringList sides;
    auto add = [&sides](double v, const char *side) {
        if (v > 0)
            sides.push_back(QStringLiteral("%1 pixels on the %2").arg(formatOverflowPixels(v), QLatin1String(side)));
    };
    add(overflow.left(), "left");
    add(overflow.top(), "top");
    add(overflow.right(), "right");
    add(overflow.bottom(), "bottom");
    QString joined;
    for (int i = 0; i < sides.size(); ++i) {
        if (i > 0)
            joined += i == sides.size() - 1 ? QStringLiteral(", and ") : QStringLiteral(", ");
        joined += sides[i];
    }
    return QStringLiteral("A %1 overflowed by %2.").arg(owner.typeName(), joined);
}

void OverflowIndicator::paint(PaintingContext &context, const Offset &, const Rect &container, const Rect &child,
                              const RenderObject &owner)
{
    const EdgeInsets overflow = overflowOf(container, child);
    if (overflow.horizontal() <= 0 && overflow.vertical() <= 0) {
        m_reported = false;
        return;
    }
    if (!m_reported) {
        m_reported = true;
        FrameworkError::report(FrameworkErrorDetails{describe(owner, overflow), QStringLiteral("rendering library"),
                                                     QStringLiteral("during layout")});
    }
    struct Marker {
        Rect rect;
        QString label;
        bool vertical;
    };
    std::vector<Marker> markers;
    const double depthX = std::min(kMarkerDepth, container.width());
    const double depthY = std::min(kMarkerDepth, container.height());
    auto label = [](const char *side, double v) {
        return QStringLiteral("%1 OVERFLOWED BY %2 PIXELS").arg(QLatin1String(side), formatOverflowPixels(v));
    };
    if (overflow.left() > 0)
        markers.push_back({Rect(container.left(), container.top(), depthX, container.height()), label("LEFT", overflow.left()), true});
    if (overflow.right() > 0)
        markers.push_back({Rect(container.right() - depthX, container.top(), depthX, container.height()),
                           label("RIGHT", overflow.right()), true});
    if (overflow.top() > 0)
        markers.push_back({Rect(container.left(), container.top(), container.width(), depthY), label("TOP", overflow.top()), false});
    if (overflow.bottom() > 0)
        markers.push_back({Rect(container.left(), container.bottom() - depthY, container.width(), depthY),
                           label("BOTTOM", overflow.bottom()), false});

    QPainter *painter = context.canvas().painter();
    for (const Marker &m : markers) {
        // Diagonal stripes, as on a warning tape.
        QLinearGradient stripes(m.rect.topLeft(), m.rect.topLeft() + QPointF(4.2, 4.2));
        stripes.setSpread(QGradient::RepeatSpread);
        stripes.setColorAt(0.0, kBlack.toQColor());
        stripes.setColorAt(0.5, kBlack.toQColor());
        stripes.setColorAt(0.5001, kYellow.toQColor());
        stripes.setColorAt(1.0, kYellow.toQColor());
        Paint p;
        p.shader = QBrush(stripes);
        p.isAntiAlias = false;
        context.canvas().drawRect(m.rect, p);

        painter->save();
        QFont font;
        font.setPixelSize(8);
        font.setBold(true);
        painter->setFont(font);
        const QRectF textRect = m.vertical ? QRectF(0, 0, m.rect.height(), m.rect.width()) : m.rect;
        if (m.vertical) {
            painter->translate(m.rect.left() + m.rect.width(), m.rect.top());
            painter->rotate(90);
        }
        painter->setPen(QColor(0x90, 0x00, 0x00));
        painter->fillRect(QRectF(textRect.center().x() - 80, textRect.top(), 160, textRect.height()).intersected(textRect),
                          QColor(0xFF, 0xFF, 0xFF, 0xCC));
        painter->drawText(textRect, Qt::AlignCenter, m.label);
        painter->restore();
    }
}

} // namespace brevane::toolkit
