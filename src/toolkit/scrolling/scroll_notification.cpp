#include "toolkit/scrolling/scroll_notification.h"

#include "toolkit/scrolling/scrollable.h"

#include <algorithm>
#include <typeinfo>

namespace brevane::toolkit {

bool ViewportNotification::visitAncestor(Element *element)
{
    // Every scrollable above the sender has a viewport the news came out of.
    if (element != context && typeid(element->widget()) == typeid(Scrollable))
        ++m_depth;
    return Notification::visitAncestor(element);
}

// ------------------------------------------------- ScrollNotificationObserver

namespace {

class ScrollNotificationObserverScope : public InheritedWidget {
public:
    ScrollNotificationObserverScope(ScrollNotificationObserverState *state, WidgetRef child)
        : InheritedWidget(Key(), std::move(child)), state(state) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const ScrollNotificationObserverScope &>(old).state != state;
    }
    ScrollNotificationObserverState *const state;
};

} // namespace

std::unique_ptr<State> ScrollNotificationObserver::createState() const
{
    return std::make_unique<ScrollNotificationObserverState>();
}

ScrollNotificationObserverState *ScrollNotificationObserver::maybeOf(BuildContext &context)
{
    const auto *scope = context.dependOnInheritedWidgetOfExactType<ScrollNotificationObserverScope>();
    return scope ? scope->state : nullptr;
}

int ScrollNotificationObserverState::addListener(Listener listener)
{
    const int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void ScrollNotificationObserverState::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const auto &entry) { return entry.first == id; });
}

void ScrollNotificationObserverState::notifyListeners(const ScrollNotification &notification)
{
    // A listener may remove itself or others while hearing it.
    const auto listeners = m_listeners;
    for (const auto &[id, listener] : listeners) {
        const bool registered = std::any_of(m_listeners.begin(), m_listeners.end(),
                                            [&id = id](const auto &entry) { return entry.first == id; });
        if (registered)
            listener(notification);
    }
}

WidgetRef ScrollNotificationObserverState::build(BuildContext &)
{
    return NotificationListener<ScrollMetricsNotification>::make({
        .onNotification =
            [this](ScrollMetricsNotification &n) {
                notifyListeners(n.asScrollUpdate());
                return false;
            },
        .child = NotificationListener<ScrollNotification>::make({
            .onNotification =
                [this](ScrollNotification &n) {
                    notifyListeners(n);
                    return false;
                },
            .child = std::make_shared<ScrollNotificationObserverScope>(this, widget().args.child),
        }),
    });
}

} // namespace brevane::toolkit
