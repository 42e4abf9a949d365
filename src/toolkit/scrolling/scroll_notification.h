#pragma once

#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/widgets/notification_listener.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

// A notification from a scrollable that counts the scrollables it bubbles
// out of: 0 while it is still inside its own one.
class ViewportNotification : public Notification {
public:
    ViewportNotification(ScrollMetrics metrics, Element *context) : metrics(metrics), context(context) {}
    // How many enclosing scrollables it has passed.
    int depth() const { return m_depth; }

    const ScrollMetrics metrics;
    // The scrollable that sent it.
    Element *const context;

protected:
    bool visitAncestor(Element *element) override;

private:
    int m_depth = 0;
};

// What a scrollable tells the tree as it scrolls: a scroll starts, updates
// (and overscrolls) and ends; user scroll notifications tell which way the
// user moves the content.
class ScrollNotification : public ViewportNotification {
public:
    using ViewportNotification::ViewportNotification;
};

class ScrollStartNotification : public ScrollNotification {
public:
    ScrollStartNotification(ScrollMetrics metrics, Element *context, std::optional<DragStartDetails> dragDetails = {})
        : ScrollNotification(metrics, context), dragDetails(std::move(dragDetails)) {}
    // Set when the user's drag started the scroll.
    const std::optional<DragStartDetails> dragDetails;
};

class ScrollUpdateNotification : public ScrollNotification {
public:
    ScrollUpdateNotification(ScrollMetrics metrics, Element *context, double scrollDelta,
                             std::optional<DragUpdateDetails> dragDetails = {})
        : ScrollNotification(metrics, context), scrollDelta(scrollDelta), dragDetails(std::move(dragDetails)) {}
    // How far the pixels moved.
    const double scrollDelta;
    const std::optional<DragUpdateDetails> dragDetails;
};

// The scrollable refused a move past its edge.
class OverscrollNotification : public ScrollNotification {
public:
    OverscrollNotification(ScrollMetrics metrics, Element *context, double overscroll, double velocity = 0,
                           std::optional<DragUpdateDetails> dragDetails = {})
        : ScrollNotification(metrics, context), overscroll(overscroll), velocity(velocity),
          dragDetails(std::move(dragDetails)) {}
    // Pixels refused: negative past the start, positive past the end.
    const double overscroll;
    // Of a fling, in pixels per second (0 while dragging).
    const double velocity;
    const std::optional<DragUpdateDetails> dragDetails;
};

class ScrollEndNotification : public ScrollNotification {
public:
    ScrollEndNotification(ScrollMetrics metrics, Element *context, std::optional<DragEndDetails> dragDetails = {})
        : ScrollNotification(metrics, context), dragDetails(std::move(dragDetails)) {}
    // Set when the scroll ended with the user's drag.
    const std::optional<DragEndDetails> dragDetails;
};

class UserScrollNotification : public ScrollNotification {
public:
    UserScrollNotification(ScrollMetrics metrics, Element *context, ScrollDirection direction)
        : ScrollNotification(metrics, context), direction(direction) {}
    const ScrollDirection direction;
};

// The content or viewport of a scrollable changed size, or what it shows
// moved during layout. Sent after the frame.
class ScrollMetricsNotification : public ViewportNotification {
public:
    using ViewportNotification::ViewportNotification;
    // The same news as a scroll update that moved nothing.
    ScrollUpdateNotification asScrollUpdate() const { return ScrollUpdateNotification(metrics, context, 0.0); }
};

using ScrollNotificationPredicate = std::function<bool(const ScrollNotification &)>;
// True for notifications from the nearest scrollable (depth 0).
inline bool defaultScrollNotificationPredicate(const ScrollNotification &notification)
{
    return notification.depth() == 0;
}

class ScrollNotificationObserverState;

// Tells listeners below it of every scroll notification from its subtree
// (metrics notifications as scroll updates that moved nothing); a Scaffold
// has one for its app bar.
class ScrollNotificationObserver : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
    };
    explicit ScrollNotificationObserver(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ScrollNotificationObserver>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    // The nearest observer above `context` (a dependency), if any.
    static ScrollNotificationObserverState *maybeOf(BuildContext &context);

    const Args args;
};

class ScrollNotificationObserverState : public StateOf<ScrollNotificationObserver> {
public:
    using Listener = std::function<void(const ScrollNotification &)>;
    int addListener(Listener listener);
    void removeListener(int id);
    WidgetRef build(BuildContext &context) override;

private:
    void notifyListeners(const ScrollNotification &notification);
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};

} // namespace brevane::toolkit
