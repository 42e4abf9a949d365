#pragma once

#include "toolkit/widgets/framework.h"

#include <functional>
#include <memory>

namespace brevane {

class Component;
struct LiveContext;

// The wrapper of every rendered component: explicit size, outer padding,
// visibility, alignment, entry animations, the boundary marker and the
// preview's selection outline, around the kind's own widget.
class ComponentWidget : public toolkit::StatelessWidget {
public:
    ComponentWidget(toolkit::WidgetRef child, std::shared_ptr<Component> component)
        : child(std::move(child)), component(std::move(component)) {}
    static toolkit::WidgetRef make(toolkit::WidgetRef child, std::shared_ptr<Component> component)
    {
        return std::make_shared<ComponentWidget>(std::move(child), std::move(component));
    }
    toolkit::WidgetRef build(toolkit::BuildContext &context) const override;

    const toolkit::WidgetRef child;
    const std::shared_ptr<Component> component;
};

// The wrapper of kinds that own run-time controllers: its state creates
// them (and is their ticker provider) and measures the component after
// every build.
class StatefulComponentWidget : public toolkit::StatefulWidget {
public:
    using Builder = std::function<toolkit::WidgetRef(toolkit::BuildContext &)>;
    StatefulComponentWidget(Builder builder, std::shared_ptr<Component> component)
        : builder(std::move(builder)), component(std::move(component)) {}
    std::unique_ptr<toolkit::State> createState() const override;

    const Builder builder;
    const std::shared_ptr<Component> component;
};

// Creates a kind's controllers and gives its data binders their first
// values; kinds with controllers install it. Takes the element and the state
// (a ticker provider).
std::function<void(Component &, toolkit::BuildContext &, toolkit::State &)> &controllerApplyValuesHook();

// The entry animations of a component: the animation's overall delay, then
// each effect after its own delay, side by side.
struct EntryEffect {
    std::string type; // "fadeIn", "slideLeftToRight" ...
    int durationMs = 250;
    int delayMs = 0;
    std::string curve;
};

class EntryAnimation : public toolkit::StatefulWidget {
public:
    EntryAnimation(toolkit::Key key, int delayMs, std::vector<EntryEffect> effects, std::function<void(const LiveContext &)> onDone,
                   toolkit::WidgetRef child)
        : StatefulWidget(std::move(key)), delayMs(delayMs), effects(std::move(effects)), onDone(std::move(onDone)),
          child(std::move(child)) {}
    std::unique_ptr<toolkit::State> createState() const override;

    const int delayMs;
    const std::vector<EntryEffect> effects;
    const std::function<void(const LiveContext &)> onDone;
    const toolkit::WidgetRef child;
};

} // namespace brevane
