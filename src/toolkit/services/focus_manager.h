#pragma once

#include "toolkit/foundation/change_notifier.h"
#include "toolkit/painting/basic_types.h"
#include "toolkit/services/keyboard.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace brevane::toolkit {

class Element;
class FocusManager;
class FocusScopeNode;
class FocusTraversalPolicy;

enum class TraversalDirection { up, right, down, left };

// A place that can hold keyboard focus. Nodes form a tree under the focus
// manager's root scope (Focus widgets attach theirs where they sit in the
// widget tree). Key events go to the primary focus first, then up the tree.
// Listeners hear when hasFocus changes. A node that goes away while focused
// hands focus back to its scope.
class FocusNode : public ChangeNotifier {
public:
    using KeyHandler = std::function<KeyEventResult(FocusNode &, const KeyEvent &)>;
    struct Args {
        QString debugLabel{};
        KeyHandler onKeyEvent{};
        bool skipTraversal = false;
        bool canRequestFocus = true;
        bool descendantsAreFocusable = true;
        bool descendantsAreTraversable = true;
    };
    FocusNode();
    explicit FocusNode(Args args);
    ~FocusNode() override;
    FocusNode(const FocusNode &) = delete;
    FocusNode &operator=(const FocusNode &) = delete;

    QString debugLabel;
    KeyHandler onKeyEvent;
    // How traversal orders the nodes of the scope from here down (the
    // nearest policy above the focused node counts; reading order by default).
    std::shared_ptr<FocusTraversalPolicy> traversalPolicy;

    bool hasFocus() const;
    bool hasPrimaryFocus() const;
    // Own setting, and every ancestor lets descendants be focused.
    bool canRequestFocus() const;
    void setCanRequestFocus(bool value);
    bool skipTraversal() const { return m_skipTraversal; }
    void setSkipTraversal(bool value) { m_skipTraversal = value; }
    bool descendantsAreFocusable() const { return m_descendantsAreFocusable; }
    void setDescendantsAreFocusable(bool value);
    bool descendantsAreTraversable() const { return m_descendantsAreTraversable; }
    void setDescendantsAreTraversable(bool value) { m_descendantsAreTraversable = value; }
    virtual bool isScope() const { return false; }

    // Makes this node (or `node`, which must be a descendant) the primary
    // focus. Ignored when the node cannot take focus or is not attached.
    void requestFocus(FocusNode *node = nullptr);
    // Gives focus back to the enclosing scope.
    void unfocus();
    bool nextFocus();
    bool previousFocus();
    bool focusInDirection(TraversalDirection direction);

    FocusNode *parent() const { return m_parent; }
    const std::vector<FocusNode *> &children() const { return m_children; }
    // Every node below, depth first.
    std::vector<FocusNode *> descendants() const;
    // The nodes below that keyboard traversal may visit.
    std::vector<FocusNode *> traversalDescendants() const;
    std::vector<FocusNode *> ancestors() const;
    FocusScopeNode *enclosingScope() const;
    // This node when it is a scope, else its enclosing scope.
    FocusScopeNode *nearestScope();
    FocusManager *manager() const;
    bool attached() const { return manager() != nullptr; }

    // The widget that owns the node, for geometry and actions.
    Element *context() const { return m_context; }
    void setContext(Element *context) { m_context = context; }
    // The node's box in surface coordinates (empty without a laid-out box).
    Rect rect() const;

    // Moves this node (and its subtree) under `parent`; null detaches.
    void reparent(FocusNode *parent);
    void detach() { reparent(nullptr); }
    void dispose();

protected:
    friend class FocusManager;
    friend class FocusScopeNode;
    void notifyFocusChange() { notifyListeners(); }

private:
    void removeChild(FocusNode *child);

    FocusNode *m_parent = nullptr;
    std::vector<FocusNode *> m_children;
    Element *m_context = nullptr;
    bool m_skipTraversal;
    bool m_canRequestFocus;
    bool m_descendantsAreFocusable;
    bool m_descendantsAreTraversable;
    bool m_disposed = false;
};

// A node that remembers which of its descendants had focus last; focusing
// the scope focuses that descendant again.
class FocusScopeNode : public FocusNode {
public:
    FocusScopeNode() = default;
    explicit FocusScopeNode(Args args) : FocusNode(std::move(args)) {}
    bool isScope() const override { return true; }
    // The descendant that has, or last had, focus in this scope.
    FocusNode *focusedChild() const { return m_history.empty() ? nullptr : m_history.back(); }
    // Focuses `scope` (a descendant scope) or its remembered child.
    void setFirstFocus(FocusScopeNode *scope);
    // Focuses `node` unless this scope already remembers a focused child.
    void autofocus(FocusNode *node);

private:
    friend class FocusNode;
    friend class FocusManager;
    std::vector<FocusNode *> m_history;
    FocusManager *m_manager = nullptr; // set on the root scope only
};

// Owns the root scope and tracks the primary focus of one host. Keys that no
// node handles fall back to the default shortcuts: Tab and Shift+Tab move
// focus in the scope's traversal order; arrow keys move it by direction.
class FocusManager : public ChangeNotifier {
public:
    FocusManager();
    ~FocusManager() override;

    FocusScopeNode &rootScope() { return *m_root; }
    FocusNode *primaryFocus() const { return m_primary; }
    bool handleKeyEvent(const KeyEvent &event);

    // The element tree that orders nodes for widget-order traversal.
    std::function<Element *()> rootElement;

private:
    friend class FocusNode;
    void setPrimaryFocus(FocusNode *node);
    void nodeDetaching(FocusNode *node, FocusNode *oldParent);

    std::unique_ptr<FocusScopeNode> m_root;
    FocusNode *m_primary = nullptr;
};

} // namespace brevane::toolkit
