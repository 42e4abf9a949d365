#pragma once

#include "toolkit/widgets/framework.h"

namespace brevane {

// How components render: editing canvas, the running app, a preview, the
// favourites gallery, or a read-only view.
enum class RuntimeMode { edit, run, preview, favorite, viewOnly };

// The mode of the subtree below.
class RuntimeProvider : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        RuntimeMode mode = RuntimeMode::viewOnly;
        // ---- run: a running app below reads its real data sources
        bool studioSimulationOff = false;
        // ---- end run
        toolkit::WidgetRef child{};
    };
    explicit RuntimeProvider(Args a)
        : InheritedWidget(std::move(a.key), std::move(a.child)), mode(a.mode), studioSimulationOff(a.studioSimulationOff)
    {
    }
    static toolkit::WidgetRef make(Args a) { return std::make_shared<RuntimeProvider>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        const auto &old = static_cast<const RuntimeProvider &>(oldWidget);
        return old.mode != mode || old.studioSimulationOff != studioSimulationOff;
    }
    // The nearest mode (registering a dependency); viewOnly when none.
    static RuntimeMode of(toolkit::BuildContext &context)
    {
        const auto *p = context.dependOnInheritedWidgetOfExactType<RuntimeProvider>();
        return p ? p->mode : RuntimeMode::viewOnly;
    }
    // ---- run: the nearest provider runs the app and did not switch the
    // studio simulation of its data sources off.
    static bool usesStudioSimulation(toolkit::BuildContext &context)
    {
        const auto *p = context.dependOnInheritedWidgetOfExactType<RuntimeProvider>();
        return p && p->mode == RuntimeMode::run && !p->studioSimulationOff;
    }
    // ---- end run

    const RuntimeMode mode;
    const bool studioSimulationOff;
};

} // namespace brevane
