#pragma once

// The run's page and overlay stack: the pages the running app has pushed,
// the dialogs and sheets over them, and the actions shown over the whole app.
// One holder serves every run (the service registry's singleton); the run
// view resets it and attaches its navigation observer.

#include "common/cubit.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brevane {

class Viewable;
class StackActionCubit;

// An action shown over the running app (a toast, a loading overlay ...),
// built by the action that put it there.
struct InStackAction {
    std::string id;
    std::function<toolkit::WidgetRef(toolkit::BuildContext &)> builder;
};

// A route the running app pushed: a page, or an overlay (dialog, sheet)
// named by its kind.
struct StackRoute {
    Viewable *page = nullptr;
    std::string name;
};

struct StackActionState {
    Viewable *viewable = nullptr; // the root page the stack was last reset to
    std::vector<StackRoute> pageRoutes;
    std::vector<StackRoute> overlayRoutes;
    std::vector<std::shared_ptr<const InStackAction>> inStackActions;
    // The root followed by the pushed pages, bottom to top.
    std::vector<Viewable *> navigationStack;
    bool isReset = false; // emitted by `reset`
};

// Follows the navigation of one run and records it in the stack.
class RuntimeNavigationObserver {
public:
    RuntimeNavigationObserver(StackActionCubit &cubit, Viewable *root) : m_cubit(&cubit), root(root) {}
    void didPush(const StackRoute &route);
    void didPop(const StackRoute &route);
    void didReplace(const StackRoute &oldRoute, const StackRoute &newRoute);

    Viewable *const root;

private:
    StackActionCubit *m_cubit;
};

class StackActionCubit : public Cubit<StackActionState> {
public:
    StackActionCubit() : Cubit(StackActionState{}) {}

    // The root page becomes `viewable`; page and overlay routes are cleared.
    void reset(Viewable *viewable);
    // Makes a new observer for `page` the attached one, clears the routes and
    // publishes the stack.
    std::shared_ptr<RuntimeNavigationObserver> attachRuntime(Viewable *page);
    // At a run's disposal: when `observer` is still attached, forgets it,
    // clears the routes and publishes the stack again.
    void detach(const RuntimeNavigationObserver *observer);
    const std::shared_ptr<RuntimeNavigationObserver> &attachedObserver() const { return m_observer; }
    // The page of the last page route, or null.
    Viewable *currentPage() const;

    void pushAction(std::shared_ptr<const InStackAction> action);
    void removeAction(const std::string &id);

    // The registry's holder.
    static StackActionCubit &instance();

private:
    friend class RuntimeNavigationObserver;
    void publish(StackActionState next, bool isReset = false);
    std::shared_ptr<RuntimeNavigationObserver> m_observer;
};

// The view of one in-stack action.
class StackActionWidget : public toolkit::StatelessWidget {
public:
    explicit StackActionWidget(std::shared_ptr<const InStackAction> action) : action(std::move(action)) {}
    toolkit::WidgetRef build(toolkit::BuildContext &context) const override;
    const std::shared_ptr<const InStackAction> action;
};

} // namespace brevane
