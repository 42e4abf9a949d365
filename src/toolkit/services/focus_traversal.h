#pragma once

#include "toolkit/services/focus_manager.h"

#include <vector>

namespace brevane::toolkit {

// Decides the order in which Tab visits the nodes of a scope and which node
// an arrow key moves to. Traversal wraps around at the ends.
class FocusTraversalPolicy {
public:
    virtual ~FocusTraversalPolicy() = default;
    // The scope's traversable nodes in visiting order.
    virtual std::vector<FocusNode *> sortDescendants(const std::vector<FocusNode *> &nodes,
                                                     FocusScopeNode &scope) const = 0;
    bool next(FocusNode &current) const { return move(current, true); }
    bool previous(FocusNode &current) const { return move(current, false); }
    bool inDirection(FocusNode &current, TraversalDirection direction) const;

private:
    bool move(FocusNode &current, bool forward) const;
};

// Top to bottom in rows, then by the reading direction within a row: nodes
// whose boxes overlap the vertical band of the top-most node form a row.
class ReadingOrderTraversalPolicy : public FocusTraversalPolicy {
public:
    std::vector<FocusNode *> sortDescendants(const std::vector<FocusNode *> &nodes,
                                             FocusScopeNode &scope) const override;
};

// The order of the widgets in the tree.
class WidgetOrderTraversalPolicy : public FocusTraversalPolicy {
public:
    std::vector<FocusNode *> sortDescendants(const std::vector<FocusNode *> &nodes,
                                             FocusScopeNode &scope) const override;
};

} // namespace brevane::toolkit
