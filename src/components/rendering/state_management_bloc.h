#pragma once

#include "common/cubit.h"
#include "components/rendering/runtime_provider.h"

#include <memory>
#include <string>

namespace brevane {

class Component;

// Asks the screen, custom-component instance or component with this id to
// rebuild in this mode.
struct StateManagementRefreshEvent {
    std::string id;
    RuntimeMode mode = RuntimeMode::edit;
};

// The state holder's state: the initial state (empty id, edit mode) or an
// updated state naming who rebuilds. No equality: every refresh notifies,
// even one repeating the last.
struct StateManagementState {
    bool updated = false; // a StateManagementUpdatedState
    std::string id;
    RuntimeMode mode = RuntimeMode::edit;
    bool matches(const std::string &componentId, RuntimeMode m) const { return id == componentId && mode == m; }
};

// Rebuild signals of the state engine. Views find the one above them with
// `of`; without one they share the process-wide holder.
class StateManagementBloc : public Cubit<StateManagementState> {
public:
    StateManagementBloc() : Cubit(StateManagementState{}) {}
    void add(const StateManagementRefreshEvent &event) { emit({true, event.id, event.mode}); }
    // The component was edited: it (or, without an id, its holder) rebuilds
    // in edit mode.
    void componentUpdated(Component &component);

    static StateManagementBloc &instance();
    static StateManagementBloc &of(toolkit::BuildContext &context);
};

// Places a state holder above a subtree.
class StateManagementScope : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        std::shared_ptr<StateManagementBloc> bloc{};
        toolkit::WidgetRef child{};
    };
    explicit StateManagementScope(Args a)
        : InheritedWidget(std::move(a.key), std::move(a.child)), bloc(std::move(a.bloc)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<StateManagementScope>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        return static_cast<const StateManagementScope &>(oldWidget).bloc != bloc;
    }
    const std::shared_ptr<StateManagementBloc> bloc;
};

// Builds from the state holder above: rebuilds when `buildWhen` accepts a
// new state, and calls `listener` (when given) for the states `listenWhen`
// accepts (all when unset).
class StateManagementBuilder : public toolkit::StatefulWidget {
public:
    using Test = std::function<bool(const StateManagementState &)>;
    struct Args {
        toolkit::Key key{};
        Test buildWhen{};
        Test listenWhen{};
        std::function<void(toolkit::BuildContext &, const StateManagementState &)> listener{};
        std::function<toolkit::WidgetRef(toolkit::BuildContext &)> builder{};
    };
    explicit StateManagementBuilder(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<StateManagementBuilder>(std::move(a)); }
    std::unique_ptr<toolkit::State> createState() const override;

    const Args args;
};

} // namespace brevane
