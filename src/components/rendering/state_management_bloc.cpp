#include "components/rendering/state_management_bloc.h"

#include "models/vyk_ui_core/component/component_model.h"

namespace brevane {

void StateManagementBloc::componentUpdated(Component &component)
{
    std::string id = component.id();
    if (id.empty()) {
        if (auto parent = Component::getParent(component))
            id = parent->id();
    }
    add({id, RuntimeMode::edit});
}

StateManagementBloc &StateManagementBloc::instance()
{
    static StateManagementBloc bloc;
    return bloc;
}

StateManagementBloc &StateManagementBloc::of(toolkit::BuildContext &context)
{
    const auto *scope = context.getInheritedWidgetOfExactType<StateManagementScope>();
    return scope && scope->bloc ? *scope->bloc : instance();
}

namespace {

class StateManagementBuilderState : public toolkit::StateOf<StateManagementBuilder> {
public:
    void initState() override { subscribe(); }
    void didChangeDependencies() override { subscribe(); }
    void dispose() override { m_subscription.cancel(); }

    toolkit::WidgetRef build(toolkit::BuildContext &context) override { return widget().args.builder(context); }

private:
    void subscribe()
    {
        StateManagementBloc &bloc = StateManagementBloc::of(context());
        if (&bloc == m_bloc && m_subscription.isActive())
            return;
        m_bloc = &bloc;
        m_subscription = bloc.listen([this](const StateManagementState &state) {
            if (!mounted())
                return;
            const auto &a = widget().args;
            if (a.listener && (!a.listenWhen || a.listenWhen(state)))
                a.listener(context(), state);
            if (mounted() && a.buildWhen && a.buildWhen(state))
                setState();
        });
    }

    StateManagementBloc *m_bloc = nullptr;
    StateManagementBloc::Subscription m_subscription;
};

} // namespace

std::unique_ptr<toolkit::State> StateManagementBuilder::createState() const
{
    return std::make_unique<StateManagementBuilderState>();
}

} // namespace brevane
