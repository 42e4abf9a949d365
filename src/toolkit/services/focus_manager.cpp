#include "toolkit/services/focus_manager.h"

#include "toolkit/rendering/render_box.h"
#include "toolkit/services/focus_traversal.h"
#include "toolkit/services/shortcuts.h"
#include "toolkit/widgets/framework.h"

#include <algorithm>

namespace brevane::toolkit {

// ---------------------------------------------------------------- FocusNode

FocusNode::FocusNode() : FocusNode(Args{}) {}

FocusNode::FocusNode(Args args)
    : debugLabel(std::move(args.debugLabel)), onKeyEvent(std::move(args.onKeyEvent)),
      m_skipTraversal(args.skipTraversal), m_canRequestFocus(args.canRequestFocus),
      m_descendantsAreFocusable(args.descendantsAreFocusable),
      m_descendantsAreTraversable(args.descendantsAreTraversable)
{
}

FocusNode::~FocusNode()
{
    detach();
    for (FocusNode *child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
}

void FocusNode::dispose()
{
    detach();
    m_disposed = true;
}

FocusManager *FocusNode::manager() const
{
    const FocusNode *node = this;
    while (node->m_parent)
        node = node->m_parent;
    return node->isScope() ? static_cast<const FocusScopeNode *>(node)->m_manager : nullptr;
}

bool FocusNode::hasPrimaryFocus() const
{
    FocusManager *m = manager();
    return m && m->primaryFocus() == this;
}

bool FocusNode::hasFocus() const
{
    FocusManager *m = manager();
    if (!m || !m->primaryFocus())
        return false;
    for (const FocusNode *n = m->primaryFocus(); n; n = n->m_parent)
        if (n == this)
            return true;
    return false;
}

bool FocusNode::canRequestFocus() const
{
    if (!m_canRequestFocus)
        return false;
    for (const FocusNode *n = m_parent; n; n = n->m_parent)
        if (!n->m_descendantsAreFocusable)
            return false;
    return true;
}

void FocusNode::setCanRequestFocus(bool value)
{
    if (value == m_canRequestFocus)
        return;
    m_canRequestFocus = value;
    if (!value && hasFocus())
        unfocus();
}

void FocusNode::setDescendantsAreFocusable(bool value)
{
    if (value == m_descendantsAreFocusable)
        return;
    m_descendantsAreFocusable = value;
    if (!value && hasFocus() && !hasPrimaryFocus())
        requestFocus();
}

std::vector<FocusNode *> FocusNode::descendants() const
{
    std::vector<FocusNode *> result;
    std::function<void(const FocusNode *)> visit = [&](const FocusNode *n) {
        for (FocusNode *child : n->m_children) {
            result.push_back(child);
            visit(child);
        }
    };
    visit(this);
    return result;
}

std::vector<FocusNode *> FocusNode::traversalDescendants() const
{
    std::vector<FocusNode *> result;
    if (!m_descendantsAreFocusable || !m_descendantsAreTraversable)
        return result;
    std::function<void(const FocusNode *)> visit = [&](const FocusNode *n) {
        for (FocusNode *child : n->m_children) {
            if (!child->isScope() && child->canRequestFocus() && !child->m_skipTraversal)
                result.push_back(child);
            if (child->m_descendantsAreFocusable && child->m_descendantsAreTraversable)
                visit(child);
        }
    };
    visit(this);
    return result;
}

std::vector<FocusNode *> FocusNode::ancestors() const
{
    std::vector<FocusNode *> result;
    for (FocusNode *n = m_parent; n; n = n->m_parent)
        result.push_back(n);
    return result;
}

FocusScopeNode *FocusNode::enclosingScope() const
{
    for (FocusNode *n = m_parent; n; n = n->m_parent)
        if (n->isScope())
            return static_cast<FocusScopeNode *>(n);
    return nullptr;
}

FocusScopeNode *FocusNode::nearestScope()
{
    return isScope() ? static_cast<FocusScopeNode *>(this) : enclosingScope();
}

Rect FocusNode::rect() const
{
    if (!m_context || !m_context->mounted())
        return Rect();
    auto *box = dynamic_cast<RenderBox *>(m_context->findRenderObject());
    if (!box || !box->hasSize() || !box->attached())
        return Rect();
    return box->getTransformTo(nullptr).mapRect(Rect(Offset(), box->size()));
}

void FocusNode::removeChild(FocusNode *child)
{
    std::erase(m_children, child);
}

void FocusNode::reparent(FocusNode *parent)
{
    if (parent == m_parent || parent == this)
        return;
    // A node cannot move under its own descendant.
    for (FocusNode *n = parent; n; n = n->m_parent)
        if (n == this)
            return;
    FocusNode *oldParent = m_parent;
    FocusManager *oldManager = manager();
    const bool hadFocus = hasFocus();
    if (oldManager)
        oldManager->nodeDetaching(this, oldParent);
    if (oldParent)
        oldParent->removeChild(this);
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    // Focus that moved along with the subtree stays where it is.
    if (hadFocus && parent && manager() == oldManager && oldManager && oldManager->m_primary) {
        FocusNode *primary = oldManager->m_primary;
        oldManager->m_primary = nullptr;
        oldManager->setPrimaryFocus(primary);
    }
}

void FocusNode::requestFocus(FocusNode *node)
{
    if (node && node != this) {
        node->requestFocus();
        return;
    }
    if (m_disposed)
        return;
    FocusManager *m = manager();
    if (!m)
        return;
    if (isScope()) {
        // A scope passes focus to the child it remembers.
        auto *scope = static_cast<FocusScopeNode *>(this);
        FocusNode *remembered = scope->focusedChild();
        if (remembered && remembered != this && remembered->canRequestFocus() && remembered->manager() == m) {
            remembered->requestFocus();
            return;
        }
    }
    if (!canRequestFocus())
        return;
    m->setPrimaryFocus(this);
}

void FocusNode::unfocus()
{
    if (!hasFocus())
        return;
    FocusScopeNode *scope = enclosingScope();
    if (!scope) {
        if (FocusManager *m = manager())
            m->setPrimaryFocus(nullptr);
        return;
    }
    // Forget this subtree in the scope, then focus the scope itself.
    std::erase_if(scope->m_history, [this](FocusNode *n) { return n == this || n->hasFocus(); });
    if (FocusManager *m = manager())
        m->setPrimaryFocus(scope);
}

namespace {
std::shared_ptr<FocusTraversalPolicy> policyFor(FocusNode *node)
{
    for (FocusNode *n = node; n; n = n->parent())
        if (n->traversalPolicy)
            return n->traversalPolicy;
    static auto fallback = std::make_shared<ReadingOrderTraversalPolicy>();
    return fallback;
}
} // namespace

bool FocusNode::nextFocus()
{
    return policyFor(this)->next(*this);
}

bool FocusNode::previousFocus()
{
    return policyFor(this)->previous(*this);
}

bool FocusNode::focusInDirection(TraversalDirection direction)
{
    return policyFor(this)->inDirection(*this, direction);
}

// ------------------------------------------------------------------ scopes

void FocusScopeNode::setFirstFocus(FocusScopeNode *scope)
{
    if (!scope)
        return;
    if (scope->parent() != this && scope != this)
        scope->reparent(this);
    scope->requestFocus();
}

void FocusScopeNode::autofocus(FocusNode *node)
{
    if (!node || focusedChild())
        return;
    node->requestFocus();
}

// ----------------------------------------------------------------- manager

FocusManager::FocusManager() : m_root(std::make_unique<FocusScopeNode>(FocusNode::Args{QStringLiteral("Root Focus Scope")}))
{
    m_root->m_manager = this;
}

FocusManager::~FocusManager()
{
    m_primary = nullptr;
    // Nodes may outlive the manager: cut them loose.
    for (FocusNode *child : std::vector<FocusNode *>(m_root->children()))
        child->reparent(nullptr);
    m_root->m_manager = nullptr;
}

void FocusManager::setPrimaryFocus(FocusNode *node)
{
    if (node == m_primary)
        return;
    std::vector<FocusNode *> oldPath, newPath;
    for (FocusNode *n = m_primary; n; n = n->parent())
        oldPath.push_back(n);
    for (FocusNode *n = node; n; n = n->parent())
        newPath.push_back(n);
    m_primary = node;
    // Every scope on the new path remembers the child that got focus.
    if (node) {
        FocusNode *child = node;
        for (FocusNode *n = node->parent(); n; n = n->parent()) {
            if (n->isScope()) {
                auto &history = static_cast<FocusScopeNode *>(n)->m_history;
                std::erase(history, child);
                history.push_back(child);
                child = n;
            }
        }
        if (node->isScope()) {
            // A scope focused itself: it keeps no remembered child.
        }
    }
    // Tell nodes whose hasFocus changed, deepest first.
    std::vector<FocusNode *> changed;
    for (FocusNode *n : oldPath)
        if (std::find(newPath.begin(), newPath.end(), n) == newPath.end())
            changed.push_back(n);
    for (FocusNode *n : newPath)
        if (std::find(oldPath.begin(), oldPath.end(), n) == oldPath.end())
            changed.push_back(n);
    if (!oldPath.empty())
        changed.push_back(oldPath.front()); // primary focus changed
    if (node)
        changed.push_back(node);
    std::vector<FocusNode *> unique;
    for (FocusNode *n : changed)
        if (std::find(unique.begin(), unique.end(), n) == unique.end())
            unique.push_back(n);
    for (FocusNode *n : unique)
        n->notifyFocusChange();
    notifyListeners();
}

void FocusManager::nodeDetaching(FocusNode *node, FocusNode *oldParent)
{
    // Forget the subtree in every scope's history.
    std::vector<FocusNode *> subtree = node->descendants();
    subtree.push_back(node);
    for (FocusNode *s = oldParent; s; s = s->parent())
        if (s->isScope())
            std::erase_if(static_cast<FocusScopeNode *>(s)->m_history, [&](FocusNode *n) {
                return std::find(subtree.begin(), subtree.end(), n) != subtree.end();
            });
    if (!m_primary || std::find(subtree.begin(), subtree.end(), m_primary) == subtree.end())
        return;
    // Focus goes back to the nearest scope above, to what it remembers.
    FocusScopeNode *scope = nullptr;
    for (FocusNode *s = oldParent; s; s = s->parent())
        if (s->isScope()) {
            scope = static_cast<FocusScopeNode *>(s);
            break;
        }
    m_primary = nullptr;
    for (FocusNode *n : subtree)
        n->notifyFocusChange();
    if (scope) {
        FocusNode *remembered = scope->focusedChild();
        setPrimaryFocus(remembered && remembered->canRequestFocus() ? remembered : scope);
    } else {
        notifyListeners();
    }
}

bool FocusManager::handleKeyEvent(const KeyEvent &event)
{
    for (FocusNode *n = m_primary; n; n = n->parent()) {
        if (!n->onKeyEvent)
            continue;
        auto handler = n->onKeyEvent;
        const KeyEventResult result = handler(*n, event);
        if (result == KeyEventResult::handled)
            return true;
        if (result == KeyEventResult::skipRemainingHandlers)
            return false;
    }
    // The default shortcuts.
    if (!event.isDownOrRepeat() || (event.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    FocusNode *from = m_primary ? m_primary : m_root.get();
    switch (event.logicalKey) {
    case Qt::Key_Tab: return (event.modifiers & Qt::ShiftModifier) ? from->previousFocus() : from->nextFocus();
    case Qt::Key_Backtab: return from->previousFocus();
    default: break;
    }
    if (event.modifiers & Qt::ShiftModifier)
        return false;
    Element *context = m_primary && m_primary->context() && m_primary->context()->mounted() ? m_primary->context() : nullptr;
    switch (event.logicalKey) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return context && Actions::maybeInvoke(*context, ActivateIntent());
    case Qt::Key_Escape: return context && Actions::maybeInvoke(*context, DismissIntent());
    case Qt::Key_Left: return from->focusInDirection(TraversalDirection::left);
    case Qt::Key_Right: return from->focusInDirection(TraversalDirection::right);
    case Qt::Key_Up: return from->focusInDirection(TraversalDirection::up);
    case Qt::Key_Down: return from->focusInDirection(TraversalDirection::down);
    default: return false;
    }
}

} // namespace brevane::toolkit
