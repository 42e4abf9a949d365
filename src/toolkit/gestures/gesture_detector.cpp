#include "toolkit/gestures/gesture_detector.h"

#include "toolkit/foundation/diagnostics.h"

namespace brevane::toolkit {

namespace {

class GestureDetectorState : public StateOf<GestureDetector> {
public:
    void initState() override { sync(); }
    void didUpdateWidget(const GestureDetector &) override { sync(); }
    void dispose() override
    {
        for (auto *r : all())
            if (r)
                r->dispose();
    }

    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        return std::make_shared<TransformedPointerListenerWidget>(
            [this](const PointerEvent &e, const QTransform &t) { handleDown(e, t); },
            a.behavior.value_or(a.child ? HitTestBehavior::deferToChild : HitTestBehavior::translucent), a.child);
    }

private:
    std::vector<GestureRecognizer *> all() const
    {
        return {m_tap.get(), m_doubleTap.get(), m_longPress.get(), m_vertical.get(),
                m_horizontal.get(), m_pan.get(), m_scale.get()};
    }

    void handleDown(const PointerEvent &event, const QTransform &transform)
    {
        for (auto *r : all())
            if (r)
                r->addPointer(event, transform);
    }

    template<typename R>
    static R *ensure(std::unique_ptr<R> &slot, bool wanted)
    {
        if (!wanted) {
            if (slot) {
                slot->dispose();
                slot.reset();
            }
            return nullptr;
        }
        if (!slot)
            slot = std::make_unique<R>();
        return slot.get();
    }

    void sync()
    {
        const auto &a = widget().args;
        if (auto *r = ensure(m_tap, a.onTapDown || a.onTapUp || a.onTap || a.onTapCancel || a.onSecondaryTap
                                        || a.onSecondaryTapDown || a.onSecondaryTapUp || a.onSecondaryTapCancel
                                        || a.onTertiaryTapDown || a.onTertiaryTapUp)) {
            r->onTapDown = a.onTapDown;
            r->onTapUp = a.onTapUp;
            r->onTap = a.onTap;
            r->onTapCancel = a.onTapCancel;
            r->onSecondaryTap = a.onSecondaryTap;
            r->onSecondaryTapDown = a.onSecondaryTapDown;
            r->onSecondaryTapUp = a.onSecondaryTapUp;
            r->onSecondaryTapCancel = a.onSecondaryTapCancel;
            r->onTertiaryTapDown = a.onTertiaryTapDown;
            r->onTertiaryTapUp = a.onTertiaryTapUp;
        }
        if (auto *r = ensure(m_doubleTap, a.onDoubleTap || a.onDoubleTapDown || a.onDoubleTapCancel)) {
            r->onDoubleTap = a.onDoubleTap;
            r->onDoubleTapDown = a.onDoubleTapDown;
            r->onDoubleTapCancel = a.onDoubleTapCancel;
        }
        if (auto *r = ensure(m_longPress, a.onLongPressDown || a.onLongPressCancel || a.onLongPress || a.onLongPressUp
                                              || a.onLongPressStart || a.onLongPressMoveUpdate || a.onLongPressEnd
                                              || a.onSecondaryLongPress || a.onSecondaryLongPressUp)) {
            r->onLongPressDown = a.onLongPressDown;
            r->onLongPressCancel = a.onLongPressCancel;
            r->onLongPress = a.onLongPress;
            r->onLongPressUp = a.onLongPressUp;
            r->onLongPressStart = a.onLongPressStart;
            r->onLongPressMoveUpdate = a.onLongPressMoveUpdate;
            r->onLongPressEnd = a.onLongPressEnd;
            r->onSecondaryLongPress = a.onSecondaryLongPress;
            r->onSecondaryLongPressUp = a.onSecondaryLongPressUp;
        }
        auto drag = [&](auto *r, auto &down, auto &start, auto &update, auto &end, auto &cancel) {
            if (!r)
                return;
            r->onDown = down;
            r->onStart = start;
            r->onUpdate = update;
            r->onEnd = end;
            r->onCancel = cancel;
            r->dragStartBehavior = a.dragStartBehavior;
        };
        drag(ensure(m_vertical, a.onVerticalDragDown || a.onVerticalDragStart || a.onVerticalDragUpdate
                                    || a.onVerticalDragEnd || a.onVerticalDragCancel),
             a.onVerticalDragDown, a.onVerticalDragStart, a.onVerticalDragUpdate, a.onVerticalDragEnd,
             a.onVerticalDragCancel);
        drag(ensure(m_horizontal, a.onHorizontalDragDown || a.onHorizontalDragStart || a.onHorizontalDragUpdate
                                      || a.onHorizontalDragEnd || a.onHorizontalDragCancel),
             a.onHorizontalDragDown, a.onHorizontalDragStart, a.onHorizontalDragUpdate, a.onHorizontalDragEnd,
             a.onHorizontalDragCancel);
        const bool wantsPan = a.onPanDown || a.onPanStart || a.onPanUpdate || a.onPanEnd || a.onPanCancel;
        const bool wantsScale = a.onScaleStart || a.onScaleUpdate || a.onScaleEnd;
        if (wantsPan && wantsScale)
            FrameworkError::report(FrameworkErrorDetails{
                QStringLiteral("Incorrect GestureDetector arguments: having both a pan gesture recognizer and a scale "
                               "gesture recognizer is redundant; scale is a superset of pan. Just use the scale "
                               "gesture recognizer."),
                QStringLiteral("gesture library"), QStringLiteral("while building a GestureDetector")});
        drag(ensure(m_pan, wantsPan && !wantsScale), a.onPanDown, a.onPanStart, a.onPanUpdate, a.onPanEnd,
             a.onPanCancel);
        if (auto *r = ensure(m_scale, wantsScale)) {
            r->onStart = a.onScaleStart;
            r->onUpdate = a.onScaleUpdate;
            r->onEnd = a.onScaleEnd;
        }
    }

    std::unique_ptr<TapGestureRecognizer> m_tap;
    std::unique_ptr<DoubleTapGestureRecognizer> m_doubleTap;
    std::unique_ptr<LongPressGestureRecognizer> m_longPress;
    std::unique_ptr<VerticalDragGestureRecognizer> m_vertical;
    std::unique_ptr<HorizontalDragGestureRecognizer> m_horizontal;
    std::unique_ptr<PanGestureRecognizer> m_pan;
    std::unique_ptr<ScaleGestureRecognizer> m_scale;
};

} // namespace

std::unique_ptr<State> GestureDetector::createState() const
{
    return std::make_unique<GestureDetectorState>();
}

} // namespace brevane::toolkit
