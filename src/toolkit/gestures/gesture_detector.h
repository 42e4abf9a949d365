#pragma once

#include "toolkit/gestures/long_press.h"
#include "toolkit/gestures/monodrag.h"
#include "toolkit/gestures/pointer_listener.h"
#include "toolkit/gestures/scale.h"
#include "toolkit/gestures/tap.h"

namespace brevane::toolkit {

// Recognizes the gestures whose callbacks are set, on pointers that hit it or
// its child. Competing recognizers (its own and those of detectors around
// it) settle in the arena: the deepest tap wins a tap; a drag beats a tap
// once the pointer moved past the slop; a double tap delays a single tap.
class GestureDetector : public StatefulWidget {
public:
    struct Args {
        Key key{};
        std::function<void(const TapDownDetails &)> onTapDown{};
        std::function<void(const TapUpDetails &)> onTapUp{};
        std::function<void()> onTap{}, onTapCancel{};
        std::function<void()> onSecondaryTap{};
        std::function<void(const TapDownDetails &)> onSecondaryTapDown{};
        std::function<void(const TapUpDetails &)> onSecondaryTapUp{};
        std::function<void()> onSecondaryTapCancel{};
        std::function<void(const TapDownDetails &)> onTertiaryTapDown{};
        std::function<void(const TapUpDetails &)> onTertiaryTapUp{};
        std::function<void(const TapDownDetails &)> onDoubleTapDown{};
        std::function<void()> onDoubleTap{}, onDoubleTapCancel{};
        std::function<void()> onLongPressDown{}, onLongPressCancel{}, onLongPress{}, onLongPressUp{};
        std::function<void(const LongPressStartDetails &)> onLongPressStart{};
        std::function<void(const LongPressMoveUpdateDetails &)> onLongPressMoveUpdate{};
        std::function<void(const LongPressEndDetails &)> onLongPressEnd{};
        std::function<void()> onSecondaryLongPress{}, onSecondaryLongPressUp{};
        std::function<void(const DragDownDetails &)> onVerticalDragDown{};
        std::function<void(const DragStartDetails &)> onVerticalDragStart{};
        std::function<void(const DragUpdateDetails &)> onVerticalDragUpdate{};
        std::function<void(const DragEndDetails &)> onVerticalDragEnd{};
        std::function<void()> onVerticalDragCancel{};
        std::function<void(const DragDownDetails &)> onHorizontalDragDown{};
        std::function<void(const DragStartDetails &)> onHorizontalDragStart{};
        std::function<void(const DragUpdateDetails &)> onHorizontalDragUpdate{};
        std::function<void(const DragEndDetails &)> onHorizontalDragEnd{};
        std::function<void()> onHorizontalDragCancel{};
        std::function<void(const DragDownDetails &)> onPanDown{};
        std::function<void(const DragStartDetails &)> onPanStart{};
        std::function<void(const DragUpdateDetails &)> onPanUpdate{};
        std::function<void(const DragEndDetails &)> onPanEnd{};
        std::function<void()> onPanCancel{};
        std::function<void(const ScaleStartDetails &)> onScaleStart{};
        std::function<void(const ScaleUpdateDetails &)> onScaleUpdate{};
        std::function<void(const ScaleEndDetails &)> onScaleEnd{};
        std::optional<HitTestBehavior> behavior{};
        DragStartBehavior dragStartBehavior = DragStartBehavior::start;
        WidgetRef child{};
    };
    explicit GestureDetector(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<GestureDetector>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit
