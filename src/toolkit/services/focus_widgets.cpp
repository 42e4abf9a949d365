#include "toolkit/services/focus_widgets.h"

#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/services/focus_traversal.h"
#include "toolkit/services/widgets_binding.h"

namespace brevane::toolkit {

namespace {

// Hands the node of the nearest Focus to the widgets below.
class FocusMarker : public InheritedWidget {
public:
    FocusMarker(FocusNode *node, WidgetRef child) : InheritedWidget(Key(), std::move(child)), node(node) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const FocusMarker &>(old).node != node;
    }
    FocusNode *const node;
};

FocusNode *rootScopeNode()
{
    auto *binding = WidgetsBinding::instance();
    return binding ? &binding->focusManager().rootScope() : nullptr;
}

} // namespace

class FocusStateBase : public StateOf<Focus> {
public:
    FocusNode *node() const { return widget().args.focusNode ? widget().args.focusNode : m_own.get(); }

    void initState() override
    {
        if (!widget().args.focusNode)
            createOwnNode();
        configure();
        listen();
    }

    void didUpdateWidget(const Focus &oldWidget) override
    {
        FocusNode *oldNode = oldWidget.args.focusNode ? oldWidget.args.focusNode : m_own.get();
        if (oldNode != node()) {
            unlisten(oldNode);
            if (oldWidget.args.focusNode && oldNode)
                oldNode->detach();
            if (!widget().args.focusNode && !m_own)
                createOwnNode();
            listen();
        }
        configure();
    }

    void dispose() override
    {
        unlisten(node());
        if (FocusNode *n = widget().args.focusNode) {
            n->detach();
            n->setContext(nullptr);
        }
        if (m_own)
            m_own->dispose();
    }

    WidgetRef build(BuildContext &context) override
    {
        FocusNode *n = node();
        n->setContext(&context);
        // Attach under the nearest Focus above (or the root scope).
        FocusNode *parent = nullptr;
        if (const auto *marker = context.dependOnInheritedWidgetOfExactType<FocusMarker>())
            parent = marker->node;
        if (!parent)
            parent = rootScopeNode();
        if (parent && n->parent() != parent)
            n->reparent(parent);
        if (widget().args.autofocus && !m_didAutofocus) {
            m_didAutofocus = true;
            // After the frame, so focus listeners do not rebuild mid-build.
            if (auto *binding = SchedulerBinding::instance(); binding && binding->scheduler()) {
                std::weak_ptr<bool> alive = m_alive;
                binding->scheduler()->addPostFrameCallback([this, alive] {
                    if (alive.expired())
                        return;
                    if (FocusScopeNode *scope = node()->enclosingScope())
                        scope->autofocus(node());
                });
            }
        }
        return std::make_shared<FocusMarker>(n, widget().args.child);
    }

private:
    void createOwnNode()
    {
        const auto &a = widget().args;
        FocusNode::Args args{a.debugLabel};
        m_own = createsScope() ? std::make_unique<FocusScopeNode>(args) : std::make_unique<FocusNode>(args);
    }
    bool createsScope() const { return widget().createsScope(); }

    void configure()
    {
        const auto &a = widget().args;
        FocusNode *n = node();
        if (a.onKeyEvent || !a.focusNode)
            n->onKeyEvent = a.onKeyEvent;
        if (a.canRequestFocus)
            n->setCanRequestFocus(*a.canRequestFocus);
        if (a.skipTraversal)
            n->setSkipTraversal(*a.skipTraversal);
        if (a.descendantsAreFocusable)
            n->setDescendantsAreFocusable(*a.descendantsAreFocusable);
        if (a.descendantsAreTraversable)
            n->setDescendantsAreTraversable(*a.descendantsAreTraversable);
    }

    void listen()
    {
        FocusNode *n = node();
        m_hadFocus = n->hasFocus();
        m_listener = n->addListener([this] {
            const bool now = node()->hasFocus();
            if (now == m_hadFocus)
                return;
            m_hadFocus = now;
            if (auto callback = widget().args.onFocusChange)
                callback(now);
        });
    }

    void unlisten(FocusNode *n)
    {
        if (n && m_listener)
            n->removeListener(m_listener);
        m_listener = 0;
    }

    std::unique_ptr<FocusNode> m_own;
    int m_listener = 0;
    bool m_hadFocus = false;
    bool m_didAutofocus = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::unique_ptr<State> Focus::createState() const
{
    return std::make_unique<FocusStateBase>();
}

FocusNode *Focus::maybeOf(BuildContext &context)
{
    if (const auto *marker = context.dependOnInheritedWidgetOfExactType<FocusMarker>())
        return marker->node;
    return rootScopeNode();
}

FocusNode &Focus::of(BuildContext &context)
{
    FocusNode *node = maybeOf(context);
    static FocusNode detached; // no binding: a node that goes nowhere
    return node ? *node : detached;
}

FocusScopeNode &FocusScope::of(BuildContext &context)
{
    FocusNode *node = Focus::maybeOf(context);
    if (node)
        if (FocusScopeNode *scope = node->nearestScope())
            return *scope;
    static FocusScopeNode detached;
    return detached;
}

namespace {
class TraversalGroupScope : public StatefulWidget {
public:
    TraversalGroupScope(std::shared_ptr<FocusTraversalPolicy> policy, WidgetRef child)
        : StatefulWidget(Key()), policy(std::move(policy)), child(std::move(child)) {}
    std::unique_ptr<State> createState() const override;
    const std::shared_ptr<FocusTraversalPolicy> policy;
    const WidgetRef child;
};

class TraversalGroupState : public StateOf<TraversalGroupScope> {
public:
    WidgetRef build(BuildContext &) override
    {
        m_node.traversalPolicy = widget().policy;
        return Focus::make({.focusNode = &m_node, .canRequestFocus = false, .skipTraversal = true,
                                 .child = widget().child});
    }
    void dispose() override { m_node.detach(); }

private:
    FocusNode m_node{FocusNode::Args{QStringLiteral("FocusTraversalGroup")}};
};

std::unique_ptr<State> TraversalGroupScope::createState() const
{
    return std::make_unique<TraversalGroupState>();
}
} // namespace

WidgetRef FocusTraversalGroup::build(BuildContext &) const
{
    return std::make_shared<TraversalGroupScope>(args.policy, args.child);
}

} // namespace brevane::toolkit
