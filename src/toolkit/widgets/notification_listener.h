#pragma once

#include "toolkit/widgets/framework.h"

#include <functional>

namespace brevane::toolkit {

// A message that bubbles up the element tree from where it is dispatched;
// NotificationListeners on the way hear it and may stop it.
class Notification {
public:
    virtual ~Notification() = default;
    // Sends this up from `target` (included) to the root, until a listener
    // stops it.
    void dispatch(Element *target);

protected:
    // Called for each element on the way up; false stops the bubbling.
    virtual bool visitAncestor(Element *element);
};

// The part of NotificationListener that does not depend on the type heard.
class NotificationListenerBase : public StatelessWidget {
public:
    NotificationListenerBase(Key key, WidgetRef child) : StatelessWidget(std::move(key)), m_child(std::move(child)) {}
    WidgetRef build(BuildContext &) const override { return m_child; }
    // Offers `notification` to the callback; true stops it.
    virtual bool dispatchNotification(Notification &notification) const = 0;

private:
    WidgetRef m_child;
};

// Hears the notifications of type T (and its subclasses) that bubble up
// from below. Returning true from the callback stops a notification there.
template<typename T>
class NotificationListener : public NotificationListenerBase {
public:
    struct Args {
        Key key{};
        std::function<bool(T &)> onNotification{};
        WidgetRef child{};
    };
    explicit NotificationListener(Args a)
        : NotificationListenerBase(a.key, a.child), onNotification(std::move(a.onNotification)) {}
    static WidgetRef make(Args a) { return std::make_shared<NotificationListener<T>>(std::move(a)); }
    QString typeName() const override { return QStringLiteral("NotificationListener"); }
    bool dispatchNotification(Notification &notification) const override
    {
        if (!onNotification)
            return false;
        T *typed = dynamic_cast<T *>(&notification);
        return typed && onNotification(*typed);
    }

    const std::function<bool(T &)> onNotification;
};

} // namespace brevane::toolkit
