#include "components/preview/stack_action_cubit.h"

#include "toolkit/widgets/basic.h"

#include <algorithm>

namespace brevane {

void StackActionCubit::publish(StackActionState next, bool isReset)
{
    next.navigationStack.clear();
    if (next.viewable)
        next.navigationStack.push_back(next.viewable);
    for (const StackRoute &route : next.pageRoutes)
        next.navigationStack.push_back(route.page);
    next.isReset = isReset;
    emit(std::move(next));
}

void StackActionCubit::reset(Viewable *viewable)
{
    StackActionState next = state();
    next.viewable = viewable;
    next.pageRoutes.clear();
    next.overlayRoutes.clear();
    publish(std::move(next), true);
}

std::shared_ptr<RuntimeNavigationObserver> StackActionCubit::attachRuntime(Viewable *page)
{
    m_observer = std::make_shared<RuntimeNavigationObserver>(*this, page);
    StackActionState next = state();
    next.pageRoutes.clear();
    next.overlayRoutes.clear();
    publish(std::move(next));
    return m_observer;
}

void StackActionCubit::detach(const RuntimeNavigationObserver *observer)
{
    if (!observer || m_observer.get() != observer)
        return;
    m_observer.reset();
    StackActionState next = state();
    next.pageRoutes.clear();
    next.overlayRoutes.clear();
    publish(std::move(next));
}

Viewable *StackActionCubit::currentPage() const
{
    const auto &routes = state().pageRoutes;
    return routes.empty() ? nullptr : routes.back().page;
}

void StackActionCubit::pushAction(std::shared_ptr<const InStackAction> action)
{
    StackActionState next = state();
    next.inStackActions.push_back(std::move(action));
    publish(std::move(next));
}

void StackActionCubit::removeAction(const std::string &id)
{
    StackActionState next = state();
    std::erase_if(next.inStackActions, [&](const auto &action) { return action->id == id; });
    publish(std::move(next));
}

StackActionCubit &StackActionCubit::instance()
{
    static StackActionCubit cubit;
    return cubit;
}

// Routes of a detached observer no longer belong to any run.
void RuntimeNavigationObserver::didPush(const StackRoute &route)
{
    if (m_cubit->m_observer.get() != this)
        return;
    StackActionState next = m_cubit->state();
    (route.page ? next.pageRoutes : next.overlayRoutes).push_back(route);
    m_cubit->publish(std::move(next));
}

void RuntimeNavigationObserver::didPop(const StackRoute &route)
{
    if (m_cubit->m_observer.get() != this)
        return;
    StackActionState next = m_cubit->state();
    auto &routes = route.page ? next.pageRoutes : next.overlayRoutes;
    // The last matching route leaves: a page can be on the stack twice.
    const auto found = std::find_if(routes.rbegin(), routes.rend(), [&](const StackRoute &r) {
        return r.page == route.page && r.name == route.name;
    });
    if (found == routes.rend())
        return;
    routes.erase(std::next(found).base());
    m_cubit->publish(std::move(next));
}

void RuntimeNavigationObserver::didReplace(const StackRoute &oldRoute, const StackRoute &newRoute)
{
    if (m_cubit->m_observer.get() != this)
        return;
    didPop(oldRoute);
    didPush(newRoute);
}

toolkit::WidgetRef StackActionWidget::build(toolkit::BuildContext &context) const
{
    if (!action || !action->builder)
        return toolkit::SizedBox::shrink();
    return toolkit::Center::make({.child = action->builder(context)});
}

} // namespace brevane
