#include "toolkit/animation/animated_switcher.h"

#include "toolkit/animation/transitions.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/stack.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace brevane::toolkit {

WidgetRef AnimatedSwitcher::defaultTransitionBuilder(const WidgetRef &child, const std::shared_ptr<Animation<double>> &animation)
{
    return FadeTransition::make({.key = child ? child->key() : Key(), .opacity = animation, .child = child});
}

WidgetRef AnimatedSwitcher::defaultLayoutBuilder(const WidgetRef &currentChild, const WidgetList &previousChildren)
{
    WidgetList children = previousChildren;
    if (currentChild)
        children.push_back(currentChild);
    return Stack::make({.alignment = Alignment::center, .children = std::move(children)});
}

namespace {

// One child of the switcher under a key of its own.
class SwitcherEntry : public StatelessWidget {
public:
    SwitcherEntry(Key key, WidgetRef child) : StatelessWidget(std::move(key)), child(std::move(child)) {}
    WidgetRef build(BuildContext &) const override { return child; }
    const WidgetRef child;
};

class AnimatedSwitcherState : public StateOf<AnimatedSwitcher>, public TickerProviderMixin {
public:
    void initState() override
    {
        // The first child shows without a transition.
        if (widget().args.child)
            m_current = addEntry(widget().args.child, 1.0);
    }

    void didUpdateWidget(const AnimatedSwitcher &) override
    {
        const WidgetRef &child = widget().args.child;
        for (Entry &e : m_entries) {
            e.controller->duration = widget().args.duration;
            e.controller->reverseDuration = widget().args.reverseDuration;
        }
        Entry *current = currentEntry();
        if (current && child && Widget::canUpdate(*current->child, *child)) {
            // Same identity: update in place, no transition.
            current->child = child;
            rebuildTransition(*current);
            return;
        }
        if (!current && !child)
            return;
        if (current)
            current->controller->reverse();
        m_current = child ? addEntry(child, 0.0) : 0;
        if (Entry *added = currentEntry())
            added->controller->forward();
    }

    void dispose() override
    {
        for (Entry &e : m_entries)
            e.controller->dispose();
        m_entries.clear();
    }

    WidgetRef build(BuildContext &) override
    {
        WidgetList previous;
        WidgetRef current;
        for (const Entry &e : m_entries) {
            if (e.serial == m_current)
                current = e.transition;
            else
                previous.push_back(e.transition);
        }
        const auto &layout = widget().args.layoutBuilder;
        return layout ? layout(current, previous) : AnimatedSwitcher::defaultLayoutBuilder(current, previous);
    }

private:
    struct Entry {
        int serial = 0;
        WidgetRef child;
        AnimationControllerRef controller;
        std::shared_ptr<Animation<double>> animation;
        WidgetRef transition;
    };

    Entry *currentEntry()
    {
        for (Entry &e : m_entries)
            if (e.serial == m_current && m_current)
                return &e;
        return nullptr;
    }

    int addEntry(const WidgetRef &child, double value)
    {
        const auto &a = widget().args;
        Entry e;
        e.serial = ++m_serial;
        e.child = child;
        e.controller = AnimationController::make(
            {.value = value, .duration = a.duration, .reverseDuration = a.reverseDuration, .vsync = this});
        e.animation = std::make_shared<CurvedAnimation>(e.controller, a.switchInCurve ? a.switchInCurve : Curves::linear,
                                                        a.switchOutCurve ? a.switchOutCurve : Curves::linear);
        const int serial = e.serial;
        e.controller->addStatusListener([this, serial](AnimationStatus status) {
            // An outgoing child leaves once its transition has run back.
            if (status == AnimationStatus::dismissed && serial != m_current)
                setState([this, serial] { removeEntry(serial); });
        });
        rebuildTransition(e);
        m_entries.push_back(std::move(e));
        return serial;
    }

    void removeEntry(int serial)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->serial == serial) {
                it->controller->dispose();
                m_entries.erase(it);
                return;
            }
        }
    }

    void rebuildTransition(Entry &e)
    {
        const auto &builder = widget().args.transitionBuilder;
        WidgetRef built = builder ? builder(e.child, e.animation) : AnimatedSwitcher::defaultTransitionBuilder(e.child, e.animation);
        // A key per entry keeps each child's element across the swap, even
        // when old and new share a key of their own.
        e.transition = std::make_shared<SwitcherEntry>(Key::value(e.serial), std::move(built));
    }

    std::list<Entry> m_entries;
    int m_current = 0;
    int m_serial = 0;
};

} // namespace

std::unique_ptr<State> AnimatedSwitcher::createState() const
{
    return std::make_unique<AnimatedSwitcherState>();
}

// ------------------------------------------------------------- AnimatedSize

RenderAnimatedSize::RenderAnimatedSize(AnimationControllerRef controller) : m_controller(std::move(controller))
{
    m_listener = m_controller->addListener([this] {
        if (!m_inLayout)
            markNeedsLayout();
    });
}

RenderAnimatedSize::~RenderAnimatedSize()
{
    m_controller->removeListener(m_listener);
}

Size RenderAnimatedSize::current() const
{
    if (!m_begin || !m_end)
        return m_end.value_or(Size(0, 0));
    double t = m_controller->value();
    if (t > 0 && t < 1 && curve)
        t = curve->transform(t);
    return Size(m_begin->width() + (m_end->width() - m_begin->width()) * t,
                m_begin->height() + (m_end->height() - m_begin->height()) * t);
}

void RenderAnimatedSize::performLayout()
{
    m_inLayout = true;
    const BoxConstraints c = constraints();
    if (!child()) {
        setSize(c.smallest());
        m_inLayout = false;
        return;
    }
    child()->layout(c.loosen(), true);
    const Size target = c.constrain(child()->size());
    if (!m_end) {
        // The first size is taken at once.
        m_begin = m_end = target;
    } else if (target != *m_end) {
        m_begin = current();
        m_end = target;
        m_controller->forward(0.0);
    }
    setSize(c.constrain(current()));
    const Rect placed = alignment.inscribe(child()->size(), Rect(Offset(), m_size));
    setChildOffset(child(), placed.topLeft());
    m_inLayout = false;
}

Size RenderAnimatedSize::computeDryLayout(const BoxConstraints &constraints)
{
    return child() ? constraints.constrain(child()->getDryLayout(constraints.loosen())) : constraints.smallest();
}

void RenderAnimatedSize::paint(PaintingContext &context, const Offset &offset)
{
    if (!child())
        return;
    const Offset at = childOffset(child());
    const Size childSize = child()->size();
    const bool overflows = at.x() < 0 || at.y() < 0 || at.x() + childSize.width() > m_size.width()
                           || at.y() + childSize.height() > m_size.height();
    if (overflows && clipBehavior != Clip::none) {
        context.pushClipRect(offset, Rect(Offset(), m_size),
                             [this, at](PaintingContext &c, const Offset &o) { c.paintChild(child(), o + at); },
                             clipBehavior);
        return;
    }
    context.paintChild(child(), offset + at);
}

bool RenderAnimatedSize::hitTestChildren(HitTestResult &result, const Offset &position)
{
    if (!child())
        return false;
    RenderBox *box = child();
    return result.addWithPaintOffset(childOffset(box), position,
                                     [box](HitTestResult &r, const Offset &p) { return box->hitTest(r, p); });
}

namespace {

class AnimatedSizeBox : public SingleChildRenderObjectWidget {
public:
    AnimatedSizeBox(AnimationControllerRef controller, const AnimatedSize::Args &a)
        : SingleChildRenderObjectWidget(Key(), a.child), controller(std::move(controller)), alignment(a.alignment),
          curve(a.curve), clipBehavior(a.clipBehavior) {}
    QString typeName() const override { return QStringLiteral("AnimatedSizeBox"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto r = std::make_unique<RenderAnimatedSize>(controller);
        updateRenderObject(context, *r);
        return r;
    }
    void updateRenderObject(BuildContext &, RenderObject &renderObject) const override
    {
        auto &r = static_cast<RenderAnimatedSize &>(renderObject);
        if (r.alignment != alignment || r.clipBehavior != clipBehavior)
            r.markNeedsLayout();
        r.alignment = alignment;
        r.curve = curve;
        r.clipBehavior = clipBehavior;
    }
    const AnimationControllerRef controller;
    const Alignment alignment;
    const CurveRef curve;
    const Clip clipBehavior;
};

class AnimatedSizeState : public StateOf<AnimatedSize>, public TickerProviderMixin {
public:
    void initState() override
    {
        m_controller = AnimationController::make(
            {.duration = widget().args.duration, .reverseDuration = widget().args.reverseDuration, .vsync = this});
        m_controller->addStatusListener([this](AnimationStatus status) {
            if (status == AnimationStatus::completed && widget().args.onEnd)
                widget().args.onEnd();
        });
    }
    void didUpdateWidget(const AnimatedSize &) override
    {
        m_controller->duration = widget().args.duration;
        m_controller->reverseDuration = widget().args.reverseDuration;
    }
    void dispose() override { m_controller->dispose(); }
    WidgetRef build(BuildContext &) override { return std::make_shared<AnimatedSizeBox>(m_controller, widget().args); }

private:
    AnimationControllerRef m_controller;
};

} // namespace

std::unique_ptr<State> AnimatedSize::createState() const
{
    return std::make_unique<AnimatedSizeState>();
}

} // namespace brevane::toolkit
