#pragma once

#include "compiler/processor/vyk_process_error.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <memory>
#include <string>

namespace brevane {

class Viewable;
class CustomComponent;

// The boundary-key prefix of the subtree: custom-component instances and
// builder items set it so each rendering of a component has its own key.
class PrefixProvider : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        std::string prefix;
        toolkit::WidgetRef child{};
    };
    explicit PrefixProvider(Args a)
        : InheritedWidget(std::move(a.key), std::move(a.child)), prefix(std::move(a.prefix)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<PrefixProvider>(std::move(a)); }
    // Notifies whenever the child is another widget instance, whatever the
    // prefixes say.
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        return oldWidget.child() != child();
    }
    static const PrefixProvider *maybeOf(toolkit::BuildContext &context)
    {
        return context.dependOnInheritedWidgetOfExactType<PrefixProvider>();
    }
    // The nearest prefix, empty when none.
    static std::string prefixOf(toolkit::BuildContext &context)
    {
        const auto *p = maybeOf(context);
        return p ? p->prefix : std::string();
    }

    const std::string prefix;
};

// Receives the interpreter errors raised while pages and custom components
// run their code; the run view decides what to show.
class ConfigurationProvider : public toolkit::InheritedWidget {
public:
    using Callback = std::shared_ptr<const std::function<void(const VykProcessError &)>>;
    struct Args {
        toolkit::Key key{};
        Callback onError{};
        toolkit::WidgetRef child{};
    };
    explicit ConfigurationProvider(Args a)
        : InheritedWidget(std::move(a.key), std::move(a.child)), onError(std::move(a.onError)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<ConfigurationProvider>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        return static_cast<const ConfigurationProvider &>(oldWidget).onError != onError;
    }
    // Null on an unmounted context.
    static const ConfigurationProvider *maybeOf(toolkit::BuildContext &context)
    {
        if (!context.mounted())
            return nullptr;
        return context.dependOnInheritedWidgetOfExactType<ConfigurationProvider>();
    }
    // Hands the error to the nearest callback; dropped when there is none.
    static void report(toolkit::BuildContext &context, const VykProcessError &error)
    {
        if (const auto *p = maybeOf(context); p && p->onError && *p->onError)
            (*p->onError)(error);
    }

    const Callback onError;
};

// ---- custom-component instances
// The custom-component instance rendered below; action flows started inside
// its tree read it.
class ComponentInstanceProvider : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        std::shared_ptr<CustomComponent> instance;
        toolkit::WidgetRef child{};
    };
    explicit ComponentInstanceProvider(Args a)
        : InheritedWidget(std::move(a.key), std::move(a.child)), instance(std::move(a.instance)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<ComponentInstanceProvider>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        return static_cast<const ComponentInstanceProvider &>(oldWidget).instance != instance;
    }
    static std::shared_ptr<CustomComponent> maybeOf(toolkit::BuildContext &context)
    {
        const auto *p = context.dependOnInheritedWidgetOfExactType<ComponentInstanceProvider>();
        return p ? p->instance : nullptr;
    }

    const std::shared_ptr<CustomComponent> instance;
};
// ---- end of custom-component instances

// The screen or custom component rendered below (canvas and previews).
class ViewableProvider : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        Viewable *viewable = nullptr;
        toolkit::WidgetRef child{};
    };
    explicit ViewableProvider(Args a) : InheritedWidget(std::move(a.key), std::move(a.child)), viewable(a.viewable) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<ViewableProvider>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        return static_cast<const ViewableProvider &>(oldWidget).viewable != viewable;
    }
    static Viewable *maybeOf(toolkit::BuildContext &context)
    {
        if (!context.mounted())
            return nullptr;
        const auto *p = context.dependOnInheritedWidgetOfExactType<ViewableProvider>();
        return p ? p->viewable : nullptr;
    }

    Viewable *const viewable;
};

class VisualBoxCubit;

// The canvas's state holder for the views below, so the canvas tracks
// components rendered outside the tree walk (component parameters).
class VisualBoxProvider : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        VisualBoxCubit *cubit = nullptr;
        toolkit::WidgetRef child{};
    };
    explicit VisualBoxProvider(Args a) : InheritedWidget(std::move(a.key), std::move(a.child)), cubit(a.cubit) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<VisualBoxProvider>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        return static_cast<const VisualBoxProvider &>(oldWidget).cubit != cubit;
    }
    // The nearest holder, read without listening.
    static VisualBoxCubit *read(toolkit::BuildContext &context)
    {
        const auto *p = context.getInheritedWidgetOfExactType<VisualBoxProvider>();
        return p ? p->cubit : nullptr;
    }

    VisualBoxCubit *const cubit;
};

// A view whose coordinate space boundaries are measured in, when it is not
// the viewable's own.
class BoundaryCoordinateRootProvider : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        Viewable *root = nullptr;
        toolkit::WidgetRef child{};
    };
    explicit BoundaryCoordinateRootProvider(Args a)
        : InheritedWidget(std::move(a.key), std::move(a.child)), root(a.root) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<BoundaryCoordinateRootProvider>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        return static_cast<const BoundaryCoordinateRootProvider &>(oldWidget).root != root;
    }
    static Viewable *maybeOf(toolkit::BuildContext &context)
    {
        const auto *p = context.dependOnInheritedWidgetOfExactType<BoundaryCoordinateRootProvider>();
        return p ? p->root : nullptr;
    }

    Viewable *const root;
};

// The state of a preview that outlines its selected component; the boundary
// marker reports the selected component's element to it.
class PreviewSelectionState {
public:
    virtual ~PreviewSelectionState() = default;
    virtual void reportSelectedComponent(toolkit::BuildContext &element) = 0;
};

class PreviewSelectionOutlineScope : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        std::string selectedComponentId;
        PreviewSelectionState *state = nullptr;
        toolkit::WidgetRef child{};
    };
    explicit PreviewSelectionOutlineScope(Args a)
        : InheritedWidget(std::move(a.key), std::move(a.child)), selectedComponentId(std::move(a.selectedComponentId)),
          state(a.state) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<PreviewSelectionOutlineScope>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        const auto &old = static_cast<const PreviewSelectionOutlineScope &>(oldWidget);
        return old.selectedComponentId != selectedComponentId || old.state != state;
    }
    static const PreviewSelectionOutlineScope *maybeOf(toolkit::BuildContext &context)
    {
        return context.dependOnInheritedWidgetOfExactType<PreviewSelectionOutlineScope>();
    }

    const std::string selectedComponentId;
    PreviewSelectionState *const state;
};

} // namespace brevane
