#pragma once

#include "toolkit/gestures/recognizer.h"
#include "toolkit/gestures/velocity_tracker.h"

#include <functional>

namespace brevane::toolkit {

struct ScaleStartDetails {
    Offset focalPoint;
    Offset localFocalPoint;
    int pointerCount = 0;
};
struct ScaleUpdateDetails {
    Offset focalPoint;
    Offset localFocalPoint;
    double scale = 1.0;
    double horizontalScale = 1.0;
    double verticalScale = 1.0;
    double rotation = 0.0;
    int pointerCount = 0;
    Offset focalPointDelta;
};
struct ScaleEndDetails {
    Velocity velocity;
    double scaleVelocity = 0;
    int pointerCount = 0;
};

// Pointers moving together (pan) or apart (pinch). The focal point is the
// pointers' centroid and the scale the ratio of their average distance from
// it to the one at the start. Accepted when the span changes by more than
// kScaleSlop or the focal point moves more than kPanSlop. One pointer gives
// a pan with scale 1.
class ScaleGestureRecognizer : public OneSequenceGestureRecognizer {
public:
    std::function<void(const ScaleStartDetails &)> onStart;
    std::function<void(const ScaleUpdateDetails &)> onUpdate;
    std::function<void(const ScaleEndDetails &)> onEnd;

    bool isPointerAllowed(const PointerEvent &down) const override;
    void acceptGesture(int pointer) override;
    void rejectGesture(int pointer) override;

protected:
    void addAllowedPointer(const PointerEvent &down, const QTransform &transform) override;
    void handleEvent(const PointerEvent &event) override;
    void didStopTrackingLastPointer(int pointer) override;

private:
    enum class State { ready, possible, accepted, started };
    void update();
    bool reconfigure(int pointer);
    void advanceStateMachine(bool shouldStartIfAccepted);
    double scaleFactor() const;
    double computeRotation() const;

    State m_state = State::ready;
    std::map<int, Offset> m_positions;
    std::vector<int> m_order;
    Offset m_initialFocalPoint, m_currentFocalPoint, m_previousFocalPoint;
    double m_initialSpan = 0, m_currentSpan = 0;
    double m_initialHSpan = 0, m_currentHSpan = 0, m_initialVSpan = 0, m_currentVSpan = 0;
    double m_initialLineAngle = 0;
    std::map<int, VelocityTracker> m_trackers;
    int m_lastPointer = 0;
};

} // namespace brevane::toolkit
