#pragma once

#include "models/vyk_ui_core/component/layout/constraint_context.h"
#include "models/vyk_ui_core/component/layout/layout_issue.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace brevane {

// Static tests on a component's layout role, by catalogue name.
struct LayoutClass {
    static bool isType(const Component &c, const std::string &name) { return c.name == name; }
    static bool isAny(const Component &c, std::initializer_list<const char *> names);
    static bool isExpandedLike(const Component &c) { return isAny(c, {"Expanded", "Flexible"}); }
    static bool isFlexChild(const Component &c) { return isAny(c, {"Expanded", "Flexible", "Spacer"}); }
    static bool isSpacer(const Component &c) { return isType(c, "Spacer"); }
    static bool isScaffold(const Component &c) { return isAny(c, {"Scaffold", "CScaffold"}); }
    static bool isSliverHost(const Component &c) { return isType(c, "CustomScrollView"); }
    static bool isSliver(const Component &c);
    static bool isViewPager(const Component &c) { return isAny(c, {"PageView", "TabBarView"}); }
    static bool isPositioned(const Component &c) { return isAny(c, {"Positioned", "Positioned.fill"}); }
    static bool isVerticalFlex(const Component &c);
    static bool isHorizontalFlex(const Component &c);
    static bool isScrollable(const Component &c);
    static Axis scrollAxis(const Component &c);
    static bool isShrinkWrapped(const Component &c);
    // The bound a component itself puts on its height (vertical) or width.
    static std::optional<AxisBound> explicitSizeBound(const Component &c, bool vertical);
};

// Checks a tree for the constraint faults that fail at layout time; never
// changes the tree and never throws.
class LayoutAnalyzer {
public:
    std::vector<LayoutIssue> analyze(const ComponentPtr &root) const;
};

// The literal value of a parameter's code where one can be read without
// running code: a number (Infinity included), a bool or an Axis; null
// otherwise.
Json parameterLiteralValue(const Parameter &parameter);

} // namespace brevane
