#pragma once

#include "toolkit/gestures/velocity_tracker.h"
#include "toolkit/widgets/framework.h"

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace brevane::toolkit {

struct DraggableDetails {
    bool wasAccepted = false;
    Velocity velocity;
    Offset offset; // where the feedback's top left corner was, globally
};

struct DragTargetDetails {
    std::any data;
    Offset offset; // the feedback's top left corner, globally
};

// A widget the user can pick up and drop on a DragTarget. While dragged,
// `feedback` follows the pointer in the overlay (shifted by feedbackOffset)
// and `childWhenDragging` (when given) stands in for the child. With an
// axis the feedback moves along that axis only.
class Draggable : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
        WidgetRef feedback{};
        std::any data{};
        std::optional<Axis> axis{};
        WidgetRef childWhenDragging{};
        Offset feedbackOffset{};
        std::function<void()> onDragStarted{};
        std::function<void(const DraggableDetails &)> onDragEnd{};
        std::function<void()> onDragCompleted{};
        std::function<void(const Velocity &, const Offset &)> onDraggableCanceled{};
        // Picked up only after a long press (LongPressDraggable).
        bool longPress = false;
    };
    explicit Draggable(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Draggable>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

// A Draggable picked up by a long press.
class LongPressDraggable : public Draggable {
public:
    explicit LongPressDraggable(Args a) : Draggable(withLongPress(std::move(a))) {}
    static WidgetRef make(Args a) { return std::make_shared<LongPressDraggable>(std::move(a)); }

private:
    static Args withLongPress(Args a)
    {
        a.longPress = true;
        return a;
    }
};

// Receives Draggables dropped on it. Its builder sees the data of drags
// hovering over it, split into accepted candidates and rejected data.
class DragTarget : public StatefulWidget {
public:
    using Builder = std::function<WidgetRef(BuildContext &, const std::vector<std::any> &candidateData,
                                            const std::vector<std::any> &rejectedData)>;
    struct Args {
        Key key{};
        Builder builder{};
        // Null accepts everything.
        std::function<bool(const DragTargetDetails &)> onWillAcceptWithDetails{};
        std::function<void(const DragTargetDetails &)> onAcceptWithDetails{};
        std::function<void(const std::any &)> onLeave{};
        std::function<void(const DragTargetDetails &)> onMove{};
    };
    explicit DragTarget(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<DragTarget>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit
