#pragma once

#include "toolkit/gestures/recognizer.h"
#include "toolkit/gestures/velocity_tracker.h"

#include <functional>

namespace brevane::toolkit {

struct DragDownDetails {
    Offset globalPosition;
    Offset localPosition;
};
struct DragStartDetails {
    Offset globalPosition;
    Offset localPosition;
};
struct DragUpdateDetails {
    Offset globalPosition;
    Offset localPosition;
    Offset delta;
    // The delta along the recognizer's axis (none for pan).
    std::optional<double> primaryDelta;
};
struct DragEndDetails {
    Velocity velocity;
    std::optional<double> primaryVelocity;
    Offset globalPosition;
    Offset localPosition;
};

enum class DragStartBehavior { down, start };

// A drag along an axis (or free for pan). The drag is accepted once the
// pointer moved past the slop (kTouchSlop on an axis, kPanSlop for pan);
// with DragStartBehavior::start the drag starts where it was accepted.
class DragGestureRecognizer : public OneSequenceGestureRecognizer {
public:
    std::function<void(const DragDownDetails &)> onDown;
    std::function<void(const DragStartDetails &)> onStart;
    std::function<void(const DragUpdateDetails &)> onUpdate;
    std::function<void(const DragEndDetails &)> onEnd;
    std::function<void()> onCancel;
    DragStartBehavior dragStartBehavior = DragStartBehavior::start;
    double minFlingDistance = kMinFlingDistance;
    double minFlingVelocity = kMinFlingVelocity;
    double maxFlingVelocity = kMaxFlingVelocity;

    bool isPointerAllowed(const PointerEvent &down) const override;
    void acceptGesture(int pointer) override;
    void rejectGesture(int pointer) override;
    void dispose() override;

protected:
    void addAllowedPointer(const PointerEvent &down, const QTransform &transform) override;
    void handleEvent(const PointerEvent &event) override;
    void didStopTrackingLastPointer(int pointer) override;

    // What makes the axis: the part of a delta that counts, the distance
    // that accepts, and whether an estimate is a fling.
    virtual Offset deltaForDetails(const Offset &delta) const = 0;
    virtual std::optional<double> primaryValue(const Offset &value) const = 0;
    virtual bool hasSufficientGlobalDistanceToAccept() const = 0;
    virtual bool isFlingGesture(const VelocityEstimate &estimate) const = 0;
    virtual double distanceMovedOf(const Offset &delta) const = 0;

    double m_globalDistanceMoved = 0;

private:
    enum class State { ready, possible, accepted };
    void giveUpPointer(int pointer);
    void checkStart(int pointer);
    void checkUpdate(const Offset &delta, const Offset &global, int pointer);
    void checkEnd(int pointer);

    State m_state = State::ready;
    Offset m_initialPosition;
    Offset m_lastPosition;
    Offset m_pendingDragOffset;
    std::optional<int> m_initialButtons;
    std::map<int, VelocityTracker> m_trackers;
    std::set<int> m_acceptedActivePointers;
};

class VerticalDragGestureRecognizer : public DragGestureRecognizer {
protected:
    Offset deltaForDetails(const Offset &d) const override { return Offset(0, d.y()); }
    std::optional<double> primaryValue(const Offset &v) const override { return v.y(); }
    bool hasSufficientGlobalDistanceToAccept() const override { return std::abs(m_globalDistanceMoved) > kTouchSlop; }
    bool isFlingGesture(const VelocityEstimate &e) const override;
    double distanceMovedOf(const Offset &d) const override { return d.y(); }
};

class HorizontalDragGestureRecognizer : public DragGestureRecognizer {
protected:
    Offset deltaForDetails(const Offset &d) const override { return Offset(d.x(), 0); }
    std::optional<double> primaryValue(const Offset &v) const override { return v.x(); }
    bool hasSufficientGlobalDistanceToAccept() const override { return std::abs(m_globalDistanceMoved) > kTouchSlop; }
    bool isFlingGesture(const VelocityEstimate &e) const override;
    double distanceMovedOf(const Offset &d) const override { return d.x(); }
};

class PanGestureRecognizer : public DragGestureRecognizer {
protected:
    Offset deltaForDetails(const Offset &d) const override { return d; }
    std::optional<double> primaryValue(const Offset &) const override { return std::nullopt; }
    bool hasSufficientGlobalDistanceToAccept() const override { return std::abs(m_globalDistanceMoved) > kPanSlop; }
    bool isFlingGesture(const VelocityEstimate &e) const override;
    double distanceMovedOf(const Offset &d) const override { return std::hypot(d.x(), d.y()); }
};

} // namespace brevane::toolkit
