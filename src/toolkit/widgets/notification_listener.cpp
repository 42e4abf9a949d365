#include "toolkit/widgets/notification_listener.h"

namespace brevane::toolkit {

void Notification::dispatch(Element *target)
{
    if (!target || !visitAncestor(target))
        return;
    target->visitAncestorElements([this](Element *element) { return visitAncestor(element); });
}

bool Notification::visitAncestor(Element *element)
{
    if (const auto *listener = dynamic_cast<const NotificationListenerBase *>(&element->widget()))
        return !listener->dispatchNotification(*this);
    return true;
}

} // namespace brevane::toolkit
