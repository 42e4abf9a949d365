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
        toolkit::WidgetRef child{};
    };
    explicit RuntimeProvider(Args a) : InheritedWidget(std::move(a.key), std::move(a.child)), mode(a.mode) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<RuntimeProvider>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        return static_cast<const RuntimeProvider &>(oldWidget).mode != mode;
    }
    // The nearest mode (registering a dependency); viewOnly when none.
    static RuntimeMode of(toolkit::BuildContext &context)
    {
        const auto *p = context.dependOnInheritedWidgetOfExactType<RuntimeProvider>();
        return p ? p->mode : RuntimeMode::viewOnly;
    }

    const RuntimeMode mode;
};

} // namespace brevane
