#include "components/rendering/component_widget.h"

#include "components/rendering/component_boundary.h"
#include "components/rendering/component_providers.h"
#include "parameter/operation_cubit.h"
#include "components/rendering/render_statics.h"
#include "components/rendering/render_values.h"
#include "components/rendering/runtime_provider.h"
#include "components/rendering/state_management_bloc.h"
#include "components/rendering/visual_box_cubit.h"
#include "compiler/processor/processor.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/component/controller.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "models/vyk_ui_core/viewable.h"
#include "parameter/parameter.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/animation/transitions.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/services/widgets_binding.h"
#include "toolkit/host/widget_host.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/keyed_subtree.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace brevane {

using toolkit::WidgetRef;

namespace {
std::shared_ptr<Processor> &paramProcessorSlot()
{
    static std::shared_ptr<Processor> scope;
    return scope;
}
} // namespace

void setRenderParamProcessor(std::shared_ptr<Processor> processor)
{
    paramProcessorSlot() = processor;
    OperationCubit::setParamProcessor(std::move(processor));
}

std::shared_ptr<Processor> renderParamProcessor()
{
    return paramProcessorSlot();
}

std::weak_ptr<Component> &buildingComponent()
{
    static std::weak_ptr<Component> current;
    return current;
}

VisualBoxCubit *&VisualBoxCubit::active()
{
    static VisualBoxCubit *cubit = nullptr;
    return cubit;
}

std::function<void(Component &, toolkit::BuildContext &, toolkit::State &)> &controllerApplyValuesHook()
{
    static std::function<void(Component &, toolkit::BuildContext &, toolkit::State &)> hook;
    return hook;
}

std::function<void(Component &, Processor *)> &clickableValidateHook()
{
    static std::function<void(Component &, Processor *)> hook;
    return hook;
}

WidgetRef buildCustomInstance(CustomComponent &instance, toolkit::BuildContext &context);

namespace {

// The statics parameter evaluation and action checks read while the kind's
// widget is created.
void enterCreation(Component &component, const std::shared_ptr<Processor> &processor)
{
    // Siblings mostly share the scope: no reference counting when it stays.
    if (paramProcessorSlot() != processor || OperationCubit::paramProcessor() != processor.get())
        setRenderParamProcessor(processor);
    buildingComponent() = component.weak_from_this();
    if (component.clickable() && clickableValidateHook())
        clickableValidateHook()(component, processor.get());
}

WidgetRef statefulWrapper(const ComponentPtr &self)
{
    std::weak_ptr<Component> weak = self;
    return std::make_shared<StatefulComponentWidget>(
        [weak](toolkit::BuildContext &context) -> WidgetRef {
            auto c = weak.lock();
            return c ? c->create(context) : toolkit::SizedBox::shrink();
        },
        self);
}

void handleUIChanges(Component &component, const LiveContext &context)
{
    if (!context.mounted())
        return;
    const auto *vp = context.element->getInheritedWidgetOfExactType<ViewableProvider>();
    Viewable *viewable = vp ? vp->viewable : nullptr;
    if (!viewable)
        return;
    std::weak_ptr<Component> weak = component.weak_from_this();
    addPostFrameCallback([weak, context, viewable] {
        auto c = weak.lock();
        if (!c || !context.mounted())
            return;
        const auto *pp = context.element->getInheritedWidgetOfExactType<PrefixProvider>();
        const std::string key = (pp ? pp->prefix : std::string()) + c->id();
        auto it = viewable->renderedBoundaries.find(key);
        if (it == viewable->renderedBoundaries.end())
            return;
        LiveContext measured{const_cast<toolkit::Element *>(it->second.element), it->second.alive};
        if (measured.mounted())
            c->updateRenderedBoundary(measured);
    });
    if (auto *binding = toolkit::SchedulerBinding::instance(); binding && binding->scheduler())
        binding->scheduler()->scheduleFrame();
}

// The curve's code names a toolkit constant ("Curves.easeIn") that the
// interpreter has no class for, so its name is read from the code.
std::string curveName(const Parameter *parameter)
{
    if (!parameter)
        return {};
    std::string code = parameter->compiler.code;
    if (auto *s = dynamic_cast<const SimpleParameter *>(parameter); s && code.empty() && s->defaultValue)
        code = *s->defaultValue;
    code.erase(std::remove_if(code.begin(), code.end(), [](char c) { return std::isspace((unsigned char)c); }),
               code.end());
    const auto dot = code.rfind('.');
    return dot == std::string::npos ? code : code.substr(dot + 1);
}

// The effects of an enabled animations parameter.
std::optional<std::pair<int, std::vector<EntryEffect>>> entryEffects(Parameter *parameter, Processor *processor)
{
    const auto *complex = dynamic_cast<const ComplexParameter *>(parameter);
    if (!complex || !complex->enable)
        return std::nullopt;
    const int delay = renderMilliseconds(subParameter(parameter, "delay"), processor).value_or(0);
    std::vector<EntryEffect> effects;
    if (const auto *list = dynamic_cast<const ListParameter *>(subParameter(parameter, "animations"))) {
        for (const auto &item : list->params) {
            EntryEffect effect;
            if (dynamic_cast<const ComplexParameter *>(item.get())) {
                effect.type = renderChoiceName(subParameter(item.get(), "animation type"), processor).value_or("");
                effect.durationMs =
                    renderMilliseconds(subParameter(item.get(), "duration"), processor).value_or(250);
                effect.delayMs = renderMilliseconds(subParameter(item.get(), "delay"), processor).value_or(0);
                effect.curve = curveName(subParameter(item.get(), "curve"));
            } else {
                effect.type = renderChoiceName(item.get(), processor).value_or("");
            }
            effects.push_back(std::move(effect));
        }
    }
    return std::make_pair(delay, std::move(effects));
}

toolkit::CurveRef curveNamed(const std::string &name)
{
    using toolkit::Curves;
    static const std::pair<const char *, const toolkit::CurveRef *> table[] = {
        {"linear", &Curves::linear},         {"ease", &Curves::ease},
        {"easeIn", &Curves::easeIn},         {"easeOut", &Curves::easeOut},
        {"easeInOut", &Curves::easeInOut},   {"decelerate", &Curves::decelerate},
        {"fastOutSlowIn", &Curves::fastOutSlowIn}, {"bounceIn", &Curves::bounceIn},
        {"bounceOut", &Curves::bounceOut},   {"bounceInOut", &Curves::bounceInOut},
        {"elasticIn", &Curves::elasticIn},   {"elasticOut", &Curves::elasticOut},
        {"elasticInOut", &Curves::elasticInOut}, {"easeInBack", &Curves::easeInBack},
        {"easeOutBack", &Curves::easeOutBack}, {"easeInOutBack", &Curves::easeInOutBack},
    };
    for (const auto &[n, c] : table)
        if (name == n)
            return *c;
    return Curves::linear;
}

std::array<double, 20> saturationMatrix(double s)
{
    const double r = 0.2126 * (1 - s), g = 0.7152 * (1 - s), b = 0.0722 * (1 - s);
    return {r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0};
}

// One entry of the effect table: how the effect wraps w at progress t.
WidgetRef applyEffect(const std::string &type, double t, WidgetRef w)
{
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    auto slide = [&](double dx, double dy) {
        return toolkit::SlideTransition::make(
            {.position = std::make_shared<toolkit::AlwaysStoppedAnimation<toolkit::Offset>>(
                 toolkit::Offset(lerp(dx, 0), lerp(dy, 0))),
             .child = std::move(w)});
    };
    auto scale = [&](double sx, double sy) { return toolkit::Transform::scaleXY(lerp(sx, 1), lerp(sy, 1), std::move(w)); };
    if (type == "slideLeftToRight")
        return slide(-1, 0);
    if (type == "slideRightToLeft")
        return slide(1, 0);
    if (type == "slideTopToBottom")
        return slide(0, -1);
    if (type == "slideBottomToTop")
        return slide(0, 1);
    if (type == "fadeIn")
        return toolkit::Opacity::make({.opacity = lerp(0, 1), .child = std::move(w)});
    if (type == "fadeOut")
        return toolkit::Opacity::make({.opacity = lerp(1, 0), .child = std::move(w)});
    if (type == "scaleUp")
        return scale(0, 0);
    if (type == "scaleDown")
        return scale(2, 2);
    if (type == "scaleUpHorizontal")
        return scale(0, 1);
    if (type == "scaleDownHorizontal")
        return scale(2, 1);
    if (type == "scaleUpVertical")
        return scale(1, 0);
    if (type == "scaleDownVertical")
        return scale(1, 2);
    if (type == "saturate" || type == "desaturate") {
        const double s = type == "saturate" ? lerp(0, 1) : lerp(1, 0);
        return toolkit::ColorFiltered::make(
            {.colorFilter = toolkit::ColorFilter::matrix(saturationMatrix(s)), .child = std::move(w)});
    }
    return w;
}

class EntryAnimationState : public toolkit::StateOf<EntryAnimation>, public toolkit::TickerProviderMixin {
public:
    void initState() override
    {
        const auto &effects = widget().effects;
        for (const auto &e : effects)
            m_totalMs = std::max(m_totalMs, e.delayMs + e.durationMs);
        m_controller = toolkit::AnimationController::make(
            {.duration = std::chrono::milliseconds(std::max(m_totalMs, 1)), .vsync = this});
        m_controller->addListener([this] {
            if (mounted())
                setState();
        });
        auto *binding = toolkit::SchedulerBinding::instance();
        std::weak_ptr<bool> alive = m_alive;
        if (widget().delayMs > 0 && binding) {
            m_timers.push_back(binding->startTimer(std::chrono::milliseconds(widget().delayMs), [this, alive] {
                if (!alive.expired())
                    m_controller->forward();
            }));
        } else {
            m_controller->forward();
        }
        if (binding) {
            m_timers.push_back(binding->startTimer(std::chrono::milliseconds(m_totalMs), [this, alive] {
                if (!alive.expired() && widget().onDone)
                    widget().onDone(LiveContext{&context(), alive});
            }));
        }
    }

    void dispose() override
    {
        m_alive.reset();
        if (auto *binding = toolkit::SchedulerBinding::instance())
            for (int id : m_timers)
                binding->cancelTimer(id);
        m_controller->stop();
    }

    WidgetRef build(toolkit::BuildContext &) override
    {
        const double elapsed = m_controller->value() * std::max(m_totalMs, 1);
        WidgetRef w = widget().child;
        for (const auto &e : widget().effects) {
            double t = e.durationMs > 0 ? (elapsed - e.delayMs) / e.durationMs : (elapsed >= e.delayMs ? 1 : 0);
            t = curveNamed(e.curve)->transform(std::clamp(t, 0.0, 1.0));
            w = applyEffect(e.type, t, std::move(w));
        }
        return w;
    }

private:
    int m_totalMs = 0;
    std::shared_ptr<toolkit::AnimationController> m_controller;
    std::vector<int> m_timers;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class StatefulComponentState : public toolkit::StateOf<StatefulComponentWidget>, public toolkit::TickerProviderMixin {
public:
    void initState() override
    {
        if (Controller *controller = widget().component->asController())
            controller->applyValues(*widget().component, context(), *this);
        if (controllerApplyValuesHook())
            controllerApplyValuesHook()(*widget().component, context(), *this);
    }
    void dispose() override { m_alive.reset(); }

    WidgetRef build(toolkit::BuildContext &context) override
    {
        WidgetRef w = widget().builder(context);
        LiveContext live{&context, m_alive};
        std::weak_ptr<Component> weak = widget().component;
        addPostFrameCallback([live, weak] {
            if (auto c = weak.lock(); c && live.mounted())
                c->updateRenderedBoundary(live);
        });
        return ComponentWidget::make(std::move(w), widget().component);
    }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

Parameter *defaultParameter(const Component &c, size_t index)
{
    return index < c.defaultParameters.size() ? c.defaultParameters[index].get() : nullptr;
}

bool hasCode(const Parameter *p)
{
    return p && p->compiler.code.find_first_not_of(" \t\r\n") != std::string::npos;
}

} // namespace

std::unique_ptr<toolkit::State> EntryAnimation::createState() const
{
    return std::make_unique<EntryAnimationState>();
}

std::unique_ptr<toolkit::State> StatefulComponentWidget::createState() const
{
    return std::make_unique<StatefulComponentState>();
}

namespace {

// The wrappers of a rendered component around the kind's own widget w, in
// their fixed order. `mode` and `processor` are those the component is
// rendered with (the mode is read here when not given). When `selfMarked`
// is given, the caller's element sits directly above the result and stands
// for the boundary marker; it is set when the caller must measure.
WidgetRef decorate(const ComponentPtr &component, WidgetRef w, toolkit::BuildContext &context, Processor *processor,
                   const RuntimeMode *mode, bool *selfMarked)
{
    Component &c = *component;
    if (!w)
        w = toolkit::SizedBox::shrink();
    const bool parentData = w->isParentData();

    // 1. A keyed subtree without a key.
    if (c.wrapInKeyedSubtree)
        w = toolkit::KeyedSubtree::make({.child = std::move(w)});
    // 2. Size.
    Parameter *widthParam = defaultParameter(c, 0), *heightParam = defaultParameter(c, 1);
    if (widthParam || heightParam) {
        auto width = renderNumber(widthParam, processor), height = renderNumber(heightParam, processor);
        if (width || height)
            w = toolkit::SizedBox::make({.width = width, .height = height, .child = std::move(w)});
    }
    // 3. Outer padding.
    if (Parameter *padding = defaultParameter(c, 2))
        if (auto insets = renderEdgeInsets(padding, processor))
            w = toolkit::Padding::make({.padding = *insets, .child = std::move(w)});
    // 4. Visibility: only a false value hides.
    if (Parameter *visible = defaultParameter(c, 3); hasCode(visible)) {
        if (auto shown = renderBool(visible, processor); shown && !*shown)
            w = toolkit::Visibility::make(
                {.replacement = toolkit::SizedBox::shrink(), .visible = false, .child = std::move(w)});
    }
    // 5. Alignment, with the marker inside so the boundary is the component's.
    bool marked = false;
    if (Parameter *alignment = defaultParameter(c, 4))
        if (auto a = renderAlignment(alignment, processor)) {
            w = std::make_shared<ComponentBoundaryMarker>(component, std::move(w));
            w = toolkit::Align::make({.alignment = *a, .child = std::move(w)});
            marked = true;
        }
    // 6. Entry animations (not in previews or the gallery).
    if (Parameter *animations = defaultParameter(c, 5)) {
        const RuntimeMode m = mode ? *mode : RuntimeProvider::of(context);
        if (m != RuntimeMode::favorite && m != RuntimeMode::preview) {
            if (auto entry = entryEffects(animations, processor)) {
                const auto &state = StateManagementBloc::of(context).state();
                toolkit::Key key;
                if (m == RuntimeMode::edit && state.updated && state.id == c.id())
                    key = toolkit::Key::unique();
                std::weak_ptr<Component> weak = component;
                auto onDone = [weak](const LiveContext &live) {
                    if (auto root = weak.lock())
                        root->forEach([&live](const ComponentPtr &each) {
                            handleUIChanges(*each, live);
                            return false;
                        });
                };
                w = std::make_shared<EntryAnimation>(key, entry->first, std::move(entry->second), onDone, std::move(w));
            }
        }
    }
    // 8. The preview's selection outline, outside the marker.
    const auto *scope = PreviewSelectionOutlineScope::maybeOf(context);
    const bool outlined = scope && scope->selectedComponentId == c.id() && !parentData;
    // 7. The marker; the caller's element is the marker when nothing wraps it.
    if (!marked) {
        if (selfMarked && !outlined)
            *selfMarked = true;
        else
            w = std::make_shared<ComponentBoundaryMarker>(component, std::move(w));
    }
    if (outlined)
        w = std::make_shared<PreviewComponentOutline>(std::move(w));
    return w;
}

// One element per rendered component: it listens to the rebuild signals,
// sets the creation statics, creates the kind's widget, applies the
// wrappers and, as the boundary marker, measures after every frame it is
// built in.
class ComponentView : public toolkit::StatefulWidget {
public:
    ComponentView(ComponentPtr component, RuntimeMode mode, std::shared_ptr<Processor> processor)
        : component(std::move(component)), mode(mode), processor(std::move(processor)) {}
    std::unique_ptr<toolkit::State> createState() const override;

    const ComponentPtr component;
    const RuntimeMode mode;
    const std::shared_ptr<Processor> processor;
};

class ComponentViewState : public toolkit::StateOf<ComponentView> {
public:
    void initState() override { subscribe(); }
    void didChangeDependencies() override { subscribe(); }
    // Measurements registered before a deactivation come to nothing.
    void deactivate() override { m_ticket.reset(); }
    void dispose() override
    {
        m_subscription.cancel();
        m_ticket.reset();
    }

    WidgetRef build(toolkit::BuildContext &context) override
    {
        const ComponentView &w = widget();
        Component &c = *w.component;
        if (c.isController()) {
            if (w.mode == RuntimeMode::run || c.clickable())
                enterCreation(c, w.processor);
            return statefulWrapper(w.component);
        }
        enterCreation(c, w.processor);
        WidgetRef created = c.create(context);
        bool selfMarked = false;
        WidgetRef out = decorate(w.component, std::move(created), context, w.processor.get(), &w.mode, &selfMarked);
        if (selfMarked)
            scheduleMeasure();
        return out;
    }

private:
    // What a deferred measurement holds: it expires with the marker.
    struct Ticket {
        ComponentViewState *state;
        bool alive = true;
    };

    void subscribe()
    {
        StateManagementBloc &bloc = StateManagementBloc::of(context());
        if (&bloc == m_bloc && m_subscription.isActive())
            return;
        m_bloc = &bloc;
        m_subscription = bloc.listen([this](const StateManagementState &state) {
            if (!mounted())
                return;
            const ComponentView &w = widget();
            if (!state.matches(w.component->id(), w.mode))
                return;
            if (w.mode != RuntimeMode::run && state.updated) {
                const auto *vp = context().getInheritedWidgetOfExactType<ViewableProvider>();
                if (vp && vp->viewable && VisualBoxCubit::active())
                    VisualBoxCubit::active()->visualUpdated(vp->viewable);
            }
            if (mounted())
                setState();
        });
    }

    // The views built in one frame, measured together after it.
    struct MeasureBatch {
        const void *scheduler = nullptr;
        std::vector<std::weak_ptr<Ticket>> tickets;
    };

    // One measurement per build, after the frame; one post-frame callback
    // serves every view built in the frame.
    void scheduleMeasure()
    {
        static std::weak_ptr<MeasureBatch> open;
        if (!m_ticket)
            m_ticket = std::make_shared<Ticket>(Ticket{this});
        auto *binding = toolkit::SchedulerBinding::instance();
        if (!binding || !binding->scheduler())
            return;
        std::shared_ptr<MeasureBatch> batch = open.lock();
        if (!batch || batch->scheduler != binding->scheduler()) {
            batch = std::make_shared<MeasureBatch>();
            batch->scheduler = binding->scheduler();
            open = batch;
            binding->scheduler()->addPostFrameCallback([batch] {
                // Views built while these are measured wait for the next batch.
                if (open.lock() == batch)
                    open.reset();
                BoundaryMeasureBatch measuring;
                for (const auto &weak : batch->tickets)
                    if (auto ticket = weak.lock())
                        ticket->state->measure(ticket);
                batch->tickets.clear();
            });
        }
        batch->tickets.push_back(m_ticket);
    }

    void measure(const std::shared_ptr<Ticket> &ticket)
    {
        if (!mounted())
            return;
        LiveContext live{&context(), std::shared_ptr<bool>(ticket, &ticket->alive)};
        if (!live.mounted())
            return;
        // The tree holds the component; measuring changes no widget.
        Component &component = *widget().component;
        component.updateRenderedBoundary(live);
        const auto *scope = live.element->getInheritedWidgetOfExactType<PreviewSelectionOutlineScope>();
        if (scope && scope->state && scope->selectedComponentId == component.id())
            scope->state->reportSelectedComponent(*live.element);
    }

    StateManagementBloc *m_bloc = nullptr;
    StateManagementBloc::Subscription m_subscription;
    std::shared_ptr<Ticket> m_ticket;
};

std::unique_ptr<toolkit::State> ComponentView::createState() const
{
    return std::make_unique<ComponentViewState>();
}

} // namespace

WidgetRef ComponentWidget::build(toolkit::BuildContext &context) const
{
    return decorate(component, child, context, ProcessorProvider::maybeOf(context).get(), nullptr, nullptr);
}

WidgetRef Component::create(toolkit::Element &)
{
    return toolkit::SizedBox::shrink();
}

namespace {

// Whether the element is still in the current tree (for contexts that have
// no state of ours to tell).
bool isLiveElement(const toolkit::Element *element)
{
    auto *binding = toolkit::WidgetsBinding::instance();
    toolkit::Element *root = binding ? binding->host().rootElement() : nullptr;
    bool found = false;
    std::function<void(toolkit::Element *)> visit = [&](toolkit::Element *e) {
        if (found)
            return;
        if (e == element) {
            found = true;
            return;
        }
        e->visitChildren(visit);
    };
    if (root)
        visit(root);
    return found;
}

} // namespace

WidgetRef Component::buildWithoutKey(toolkit::Element &context)
{
    if (RuntimeProvider::of(context) == RuntimeMode::edit) {
        std::weak_ptr<Component> weak = weak_from_this();
        toolkit::Element *element = &context;
        addPostFrameCallback([weak, element] {
            auto c = weak.lock();
            if (!c || !isLiveElement(element))
                return;
            // Alive for this synchronous measurement only.
            auto token = std::make_shared<bool>(true);
            c->updateRenderedBoundary(LiveContext{element, token});
        });
    }
    return create(context);
}

WidgetRef Component::build(toolkit::Element &context)
{
    if (isCustomInstance())
        return buildCustomInstance(static_cast<CustomComponent &>(*this), context);
    ComponentPtr self = shared_from_this();
    const RuntimeMode mode = RuntimeProvider::of(context);
    std::shared_ptr<Processor> processor = ProcessorProvider::maybeOf(context);

    if (mode == RuntimeMode::favorite)
        return isController() ? statefulWrapper(self) : ComponentWidget::make(create(context), self);

    if (mode == RuntimeMode::edit && processor)
        processorWithComp()[id()] = processor;

    return std::make_shared<ComponentView>(std::move(self), mode, std::move(processor));
}

} // namespace brevane
