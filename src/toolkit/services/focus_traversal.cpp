#include "toolkit/services/focus_traversal.h"

#include "toolkit/widgets/framework.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace brevane::toolkit {

bool FocusTraversalPolicy::move(FocusNode &current, bool forward) const
{
    FocusScopeNode *scope = current.nearestScope();
    if (!scope)
        return false;
    // From a scope, traversal starts at the child it remembers.
    FocusNode *from = &current;
    if (current.isScope() && scope->focusedChild())
        from = scope->focusedChild();
    std::vector<FocusNode *> sorted = sortDescendants(scope->traversalDescendants(), *scope);
    if (sorted.empty())
        return false;
    auto it = std::find(sorted.begin(), sorted.end(), from);
    FocusNode *target = nullptr;
    if (it == sorted.end()) {
        target = forward ? sorted.front() : sorted.back();
    } else if (forward) {
        target = (it + 1 == sorted.end()) ? sorted.front() : *(it + 1);
    } else {
        target = (it == sorted.begin()) ? sorted.back() : *(it - 1);
    }
    if (target == from && from->hasPrimaryFocus())
        return false;
    target->requestFocus();
    return true;
}

bool FocusTraversalPolicy::inDirection(FocusNode &current, TraversalDirection direction) const
{
    FocusScopeNode *scope = current.nearestScope();
    if (!scope)
        return false;
    FocusNode *from = current.isScope() && scope->focusedChild() ? scope->focusedChild() : &current;
    const Rect origin = from->rect();
    const std::vector<FocusNode *> nodes = scope->traversalDescendants();
    if (from == scope || origin.isEmpty()) {
        // Nothing focused yet: start at the first node in order.
        auto sorted = sortDescendants(nodes, *scope);
        if (sorted.empty())
            return false;
        sorted.front()->requestFocus();
        return true;
    }
    const bool vertical = direction == TraversalDirection::up || direction == TraversalDirection::down;
    FocusNode *best = nullptr;
    double bestMain = kInfinity, bestCross = kInfinity;
    bool bestInBand = false;
    for (FocusNode *node : nodes) {
        if (node == from)
            continue;
        const Rect r = node->rect();
        if (r.isEmpty())
            continue;
        double main = 0;
        switch (direction) {
        case TraversalDirection::up: main = origin.top() - r.bottom(); break;
        case TraversalDirection::down: main = r.top() - origin.bottom(); break;
        case TraversalDirection::left: main = origin.left() - r.right(); break;
        case TraversalDirection::right: main = r.left() - origin.right(); break;
        }
        if (main < -1e-9)
            continue; // not in that direction
        // Nodes overlapping the focused one across the direction come first.
        const bool inBand = vertical ? (r.left() < origin.right() && r.right() > origin.left())
                                     : (r.top() < origin.bottom() && r.bottom() > origin.top());
        const double cross = vertical ? std::abs(r.center().x() - origin.center().x())
                                      : std::abs(r.center().y() - origin.center().y());
        const bool better = !best || (inBand && !bestInBand)
                            || (inBand == bestInBand && (main < bestMain || (main == bestMain && cross < bestCross)));
        if (better) {
            best = node;
            bestMain = main;
            bestCross = cross;
            bestInBand = inBand;
        }
    }
    if (!best)
        return false;
    best->requestFocus();
    return true;
}

std::vector<FocusNode *> ReadingOrderTraversalPolicy::sortDescendants(const std::vector<FocusNode *> &nodes,
                                                                      FocusScopeNode &scope) const
{
    // Nodes without geometry keep their relative (widget) order at the end.
    std::vector<FocusNode *> remaining, unplaced;
    for (FocusNode *n : WidgetOrderTraversalPolicy().sortDescendants(nodes, scope))
        (n->rect().isEmpty() ? unplaced : remaining).push_back(n);
    std::vector<FocusNode *> sorted;
    while (!remaining.empty()) {
        // The top-most node (left-most among equals) starts a row.
        auto topmost = std::min_element(remaining.begin(), remaining.end(), [](FocusNode *a, FocusNode *b) {
            const Rect ra = a->rect(), rb = b->rect();
            return ra.top() < rb.top() || (ra.top() == rb.top() && ra.left() < rb.left());
        });
        const Rect band = (*topmost)->rect();
        std::vector<FocusNode *> row, rest;
        for (FocusNode *n : remaining) {
            const Rect r = n->rect();
            (r.top() < band.bottom() && r.bottom() > band.top() ? row : rest).push_back(n);
        }
        std::stable_sort(row.begin(), row.end(), [](FocusNode *a, FocusNode *b) {
            return a->rect().left() < b->rect().left();
        });
        sorted.insert(sorted.end(), row.begin(), row.end());
        remaining = std::move(rest);
    }
    sorted.insert(sorted.end(), unplaced.begin(), unplaced.end());
    return sorted;
}

std::vector<FocusNode *> WidgetOrderTraversalPolicy::sortDescendants(const std::vector<FocusNode *> &nodes,
                                                                     FocusScopeNode &scope) const
{
    // Number the elements of the nodes' common tree depth first.
    std::unordered_map<const Element *, int> order;
    Element *root = nullptr;
    for (FocusNode *n : nodes)
        if (Element *e = n->context(); e && e->mounted()) {
            Element *top = e;
            while (top->parent())
                top = top->parent();
            root = top;
            break;
        }
    if (root) {
        int index = 0;
        std::function<void(Element *)> visit = [&](Element *e) {
            order[e] = index++;
            e->visitChildren(visit);
        };
        visit(root);
    }
    std::vector<FocusNode *> sorted = nodes;
    auto key = [&](FocusNode *n) {
        auto it = n->context() ? order.find(n->context()) : order.end();
        return it == order.end() ? INT32_MAX : it->second;
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](FocusNode *a, FocusNode *b) { return key(a) < key(b); });
    return sorted;
}

} // namespace brevane::toolkit
