#include "models/vyk_ui_core/component/layout/layout_analyzer.h"

#include "components/built_in/scroll_model.h"
#include "models/vyk_ui_core/component/layout/component_slots.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_set>

namespace brevane {
namespace {

std::string trimmed(const std::string &text)
{
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// A decimal number the way the app language reads one: digits with an
// optional sign, point and exponent, or Infinity and NaN.
std::optional<double> parseDecimal(const std::string &text)
{
    std::string t = trimmed(text);
    if (t.empty())
        return std::nullopt;
    std::string body = t;
    bool negative = false;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        body = body.substr(1);
    }
    if (body == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (body == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    bool digits = false;
    for (char c : body) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    char *end = nullptr;
    double value = std::strtod(t.c_str(), &end);
    if (!end || *end != '\0')
        return std::nullopt;
    return value;
}

const FixPlan kRemoveNode{FixKind::removeNode, "Remove it", true, true, {}, nullptr, {}, {}};

FixPlan wrapExpandedFix() { return {FixKind::wrapExpanded, "Wrap with Expanded", true, true, {}, nullptr, {}, {}}; }
FixPlan wrapSizedBoxFix(Axis axis)
{
    return {FixKind::wrapSizedBox, "Wrap in a fixed-size box", false, false, {}, nullptr, axis, 200.0};
}
FixPlan setShrinkWrapFix(bool recommended)
{
    return {FixKind::setParam, "Set shrinkWrap: true", false, recommended, std::string("shrinkWrap"), true, {}, {}};
}
FixPlan wrapColumnFix() { return {FixKind::manual, "Wrap parent with Column", false, false, {}, nullptr, {}, {}}; }
FixPlan wrapRowFix() { return {FixKind::manual, "Wrap parent with Row", false, false, {}, nullptr, {}, {}}; }
FixPlan unwrapFix(const Component &c, bool autoApply = false)
{
    return {FixKind::unwrap, "Remove " + c.name + " (keep its child)", autoApply, true, {}, nullptr, {}, {}};
}
FixPlan manualFix(const std::string &label) { return {FixKind::manual, label, false, false, {}, nullptr, {}, {}}; }

bool isBounded(AxisBound b) { return b == AxisBound::bounded; }

// Any component below c named like a lazily built list.
bool containsLazyScrollable(const ComponentPtr &c)
{
    auto lazy = [](const Component &x) {
        return LayoutClass::isAny(x, {"ListView.builder", "ListView.separated", "GridView.builder"});
    };
    bool found = c->forEach([&](const ComponentPtr &x) { return x != c && lazy(*x); });
    if (found)
        return true;
    std::unordered_set<const Component *> seen;
    std::function<bool(const ComponentPtr &, int)> follow = [&](const ComponentPtr &node, int depth) {
        if (depth > 500 || !seen.insert(node.get()).second)
            return false;
        for (auto &slot : childSlotsOf(node)) {
            if (lazy(*slot.component) || follow(slot.component, depth + 1))
                return true;
        }
        return false;
    };
    return follow(c, 0);
}

struct Walker {
    std::vector<LayoutIssue> &issues;

    void issue(const std::string &rule, const std::string &path, const ComponentPtr &c, const ComponentPtr &parent,
               const std::string &message, LayoutSeverity severity, std::vector<FixPlan> fixes)
    {
        issues.push_back({rule, path, c, parent, message, severity, std::move(fixes)});
    }

    void walk(const ComponentPtr &c, const std::unordered_set<std::string> &ancestors, const ConstraintContext &ctx,
              int depth, const ComponentPtr &parent, const std::optional<ConstraintContext> &parentCtx,
              const std::string &path)
    {
        if (depth > 500 || !c)
            return;
        const std::string id = c->id();
        if (ancestors.count(id)) {
            issue("circular-reference", path, c, parent, c->name + " is its own descendant (circular reference).",
                  LayoutSeverity::error, {});
            return;
        }
        auto below = ancestors;
        below.insert(id);
        auto slots = childSlotsOf(c);
        evaluateRules(c, ctx, parent, parentCtx, path, slots);
        for (size_t i = 0; i < slots.size(); ++i) {
            auto childCtx = contextForChild(slots[i].component, c, ctx, slots[i].slot);
            walk(slots[i].component, below, childCtx, depth + 1, c, ctx,
                 path + "." + slots[i].slot + "[" + std::to_string(i) + "]");
        }
    }

    void evaluateRules(const ComponentPtr &cp, const ConstraintContext &ctx, const ComponentPtr &parent,
                       const std::optional<ConstraintContext> &parentCtx, const std::string &path,
                       const std::vector<SlotRef> &slots)
    {
        const Component &c = *cp;
        const std::string &name = c.name;
        const ParentKind kind = ctx.parentKind;
        const bool inFlex = kind == ParentKind::flexVertical || kind == ParentKind::flexHorizontal;
        auto canWrapExpanded = [&](bool vertical) {
            if (!parentCtx)
                return false;
            if (vertical)
                return kind == ParentKind::flexVertical && isBounded(parentCtx->height);
            return kind == ParentKind::flexHorizontal && isBounded(parentCtx->width);
        };

        // 1
        if (LayoutClass::isFlexChild(c) && !inFlex) {
            std::vector<FixPlan> fixes;
            fixes.push_back(LayoutClass::isSpacer(c) ? kRemoveNode : unwrapFix(c));
            fixes.push_back(wrapColumnFix());
            fixes.push_back(wrapRowFix());
            issue("flex-parentdata-misuse", path, cp, parent, name + " must be a direct child of a Row or Column.",
                  LayoutSeverity::error, fixes);
        }
        // 2
        if (LayoutClass::isFlexChild(c) && inFlex) {
            const bool vertical = kind == ParentKind::flexVertical;
            AxisBound main = vertical ? ctx.height : ctx.width;
            if (main != AxisBound::bounded) {
                const std::string flex = vertical ? "Column" : "Row";
                const std::string axis = vertical ? "height" : "width";
                const bool sure = main == AxisBound::unbounded;
                issue("flex-in-unbounded-main-axis", path, cp, parent,
                      sure ? name + " is inside a " + flex + " with unbounded " + axis + "; this will cause a layout error."
                           : name + " may be inside a " + flex + " with unbounded " + axis + ".",
                      sure ? LayoutSeverity::error : LayoutSeverity::warning,
                      {LayoutClass::isSpacer(c) ? kRemoveNode : unwrapFix(c, true)});
            }
        }
        // 3
        if (LayoutClass::isPositioned(c) && kind != ParentKind::stack && kind != ParentKind::indexedStack)
            issue("positioned-outside-stack", path, cp, parent, name + " must be inside a Stack.", LayoutSeverity::error,
                  {unwrapFix(c, true)});
        // 4
        if (LayoutClass::isScrollable(c) && !LayoutClass::isShrinkWrapped(c)) {
            const Axis axis = LayoutClass::scrollAxis(c);
            const bool vertical = axis == Axis::vertical;
            AxisBound bound = vertical ? ctx.height : ctx.width;
            if (bound != AxisBound::bounded) {
                const std::string axisName = vertical ? "height" : "width";
                const bool sure = bound == AxisBound::unbounded;
                std::vector<FixPlan> fixes;
                const bool expand = canWrapExpanded(vertical);
                if (expand)
                    fixes.push_back(wrapExpandedFix());
                fixes.push_back(setShrinkWrapFix(!expand));
                fixes.push_back(wrapSizedBoxFix(axis));
                issue(vertical ? "unbounded-scrollable-height" : "unbounded-scrollable-width", path, cp, parent,
                      sure ? name + " has unbounded " + axisName + "; wrap it in Expanded, set shrinkWrap, or give it a fixed " +
                                 axisName + "."
                           : name + " may have unbounded " + axisName + ".",
                      sure ? LayoutSeverity::error : LayoutSeverity::warning, fixes);
            }
        }
        // 5
        if (LayoutClass::isAny(c, {"TextField", "TextFormField"}) && ctx.width == AxisBound::unbounded) {
            std::vector<FixPlan> fixes;
            if (kind == ParentKind::flexHorizontal && parentCtx && isBounded(parentCtx->width))
                fixes.push_back(wrapExpandedFix());
            fixes.push_back(wrapSizedBoxFix(Axis::horizontal));
            issue("textfield-unbounded-width", path, cp, parent,
                  name + " has unbounded width; wrap it in Expanded or give it a fixed width.", LayoutSeverity::error,
                  fixes);
        }
        // 6
        if (LayoutClass::isViewPager(c) && ctx.height == AxisBound::unbounded) {
            std::vector<FixPlan> fixes;
            if (kind == ParentKind::flexVertical && parentCtx && isBounded(parentCtx->height))
                fixes.push_back(wrapExpandedFix());
            fixes.push_back(wrapSizedBoxFix(Axis::vertical));
            issue("unbounded-viewpager", path, cp, parent,
                  name + " needs a bounded height; wrap it in Expanded or a fixed-height box.", LayoutSeverity::error,
                  fixes);
        }
        // 7
        if (name == "Stack" && !slots.empty() &&
            std::all_of(slots.begin(), slots.end(), [](const SlotRef &s) { return LayoutClass::isPositioned(*s.component); }) &&
            (ctx.width == AxisBound::unbounded || ctx.height == AxisBound::unbounded))
            issue("stack-all-positioned-unbounded", path, cp, parent,
                  "Stack has only positioned children in an unbounded space; it will collapse. Give it a size or add a "
                  "non-positioned child.",
                  LayoutSeverity::error, {manualFix("Give the Stack a fixed size")});
        // 8
        for (bool vertical : {true, false}) {
            auto own = LayoutClass::explicitSizeBound(c, vertical);
            AxisBound outer = vertical ? ctx.height : ctx.width;
            if (own == AxisBound::unbounded && outer == AxisBound::unbounded) {
                const std::string axis = vertical ? "height" : "width";
                issue("infinite-size-in-unbounded-axis", path, cp, parent,
                      name + " sets " + axis + " to infinity inside an unbounded space; this will cause a layout error.",
                      LayoutSeverity::error,
                      {{FixKind::setParam, "Remove the infinite " + axis, false, true, axis, nullptr, {}, {}}});
            }
        }
        // 9
        if (LayoutClass::isAny(c, {"IntrinsicHeight", "IntrinsicWidth"}) && containsLazyScrollable(cp))
            issue("intrinsic-wrapping-lazy", path, cp, parent,
                  name + " cannot measure a lazily-built scrollable inside it; restructure to remove the intrinsic sizing.",
                  LayoutSeverity::error, {manualFix("Remove the intrinsic sizing")});
        // 10
        if (name == "AspectRatio" && ctx.width == AxisBound::unbounded && ctx.height == AxisBound::unbounded)
            issue("aspectratio-both-unbounded", path, cp, parent,
                  "AspectRatio needs at least one bounded axis; bound its width or height.", LayoutSeverity::error,
                  {manualFix("Bound one axis")});
        // 11, else 12
        if (kind == ParentKind::sliverHost && !LayoutClass::isSliver(c)) {
            issue("sliver-misuse", path, cp, parent,
                  name + " is a box widget directly inside slivers; wrap it in a SliverToBoxAdapter.",
                  LayoutSeverity::error,
                  {{FixKind::wrapSliverToBoxAdapter, "Wrap in SliverToBoxAdapter", true, true, {}, nullptr, {}, {}}});
        } else if (LayoutClass::isSliver(c) && kind != ParentKind::sliverHost) {
            issue("sliver-outside-host", path, cp, parent, name + " can only live inside a CustomScrollView.",
                  LayoutSeverity::error, {unwrapFix(c)});
        }
    }
};

} // namespace

Json parameterLiteralValue(const Parameter &parameter)
{
    if (auto *choice = dynamic_cast<const ChoiceValueParameter *>(&parameter)) {
        const Json &key = choice->selectedKey.is_null() && choice->defaultValue ? Json(*choice->defaultValue)
                                                                                 : choice->selectedKey;
        if (key.is_string()) {
            for (const auto &[k, code] : choice->options) {
                if (k == key.get<std::string>()) {
                    if (code == "Axis.vertical")
                        return "Axis.vertical";
                    if (code == "Axis.horizontal")
                        return "Axis.horizontal";
                }
            }
        }
        return nullptr;
    }
    const std::string code = trimmed(parameter.compiler.code);
    if (code == "true" || code == "false")
        return code == "true";
    if (code == "Axis.vertical" || code == "Axis.horizontal")
        return code;
    if (auto number = parseDecimal(code))
        return *number;
    return nullptr;
}

bool LayoutClass::isAny(const Component &c, std::initializer_list<const char *> names)
{
    for (const char *n : names) {
        if (c.name == n)
            return true;
    }
    return false;
}

bool LayoutClass::isSliver(const Component &c)
{
    return isAny(c, {"SliverToBoxAdapter", "SliverAppBar", "SliverList", "SliverGrid", "SliverPadding"});
}

bool LayoutClass::isVerticalFlex(const Component &c)
{
    if (c.name == "Column")
        return true;
    auto *flex = dynamic_cast<const CFlexModel *>(&c);
    return flex && flex->direction() == Axis::vertical;
}

bool LayoutClass::isHorizontalFlex(const Component &c)
{
    if (c.name == "Row")
        return true;
    auto *flex = dynamic_cast<const CFlexModel *>(&c);
    return flex && flex->direction() == Axis::horizontal;
}

bool LayoutClass::isScrollable(const Component &c)
{
    return isAny(c, {"SingleChildScrollView", "ListView", "ListView.builder", "ListView.separated", "CustomScrollView",
                     "GridView", "GridView.builder"}) &&
           dynamic_cast<const CScrollModel *>(&c) != nullptr;
}

Axis LayoutClass::scrollAxis(const Component &c)
{
    if (auto *scroll = dynamic_cast<const CScrollModel *>(&c); scroll && scroll->isBoxScroll())
        return scroll->direction();
    for (const auto &p : c.parameters) {
        if (!p)
            continue;
        Json value = parameterLiteralValue(*p);
        if (value == "Axis.vertical")
            return Axis::vertical;
        if (value == "Axis.horizontal")
            return Axis::horizontal;
    }
    return Axis::vertical;
}

bool LayoutClass::isShrinkWrapped(const Component &c)
{
    if (auto *scroll = dynamic_cast<const CScrollModel *>(&c); scroll && scroll->isBoxScroll())
        return scroll->shrinkWrap();
    for (const auto &p : c.parameters) {
        if (p && (p->idName() == "shrinkwrap" || p->displayName == std::optional<std::string>("shrinkWrap")))
            return parameterLiteralValue(*p) == true;
    }
    return false;
}

std::optional<AxisBound> LayoutClass::explicitSizeBound(const Component &c, bool vertical)
{
    const std::string key = vertical ? "H" : "W";
    const Parameter *size = nullptr;
    if (isAny(c, {"SizedBox", "Container"})) {
        for (const auto &p : c.parameters) {
            if (p && p->displayName == key) {
                size = p.get();
                break;
            }
        }
    }
    if (!size && c.defaultParameters.size() >= 2)
        size = c.defaultParameters[vertical ? 1 : 0].get();
    if (!size)
        return std::nullopt;
    if (dynamic_cast<const SimpleParameter *>(size)) {
        std::string code = trimmed(size->compiler.code);
        if (!code.empty() && !parseDecimal(code))
            return AxisBound::unknown;
    }
    Json value = parameterLiteralValue(*size);
    if (value.is_null())
        return std::nullopt;
    if (value.is_number()) {
        double v = value.get<double>();
        if (std::isinf(v) && v > 0)
            return AxisBound::unbounded;
        if (std::isfinite(v))
            return AxisBound::bounded;
    }
    return AxisBound::unknown;
}

ConstraintContext contextForChild(const ComponentPtr &child, const ComponentPtr &parent,
                                  const ConstraintContext &ctx, const std::string &slot)
{
    const Component &p = *parent;
    const bool flexChild = child && LayoutClass::isFlexChild(*child);
    if (LayoutClass::isVerticalFlex(p))
        return ctx.copyWith(ParentKind::flexVertical, {}, flexChild ? ctx.height : AxisBound::unbounded);
    if (LayoutClass::isHorizontalFlex(p))
        return ctx.copyWith(ParentKind::flexHorizontal, flexChild ? ctx.width : AxisBound::unbounded);
    if (p.name == "Wrap")
        return ctx.copyWith(ParentKind::wrap, AxisBound::unbounded, AxisBound::unbounded);
    if (LayoutClass::isSliverHost(p))
        return ctx.copyWith(ParentKind::sliverHost);
    if (LayoutClass::isScrollable(p)) {
        if (LayoutClass::scrollAxis(p) == Axis::vertical)
            return ctx.copyWith(ParentKind::scrollableVertical, {}, AxisBound::unbounded, true);
        return ctx.copyWith(ParentKind::scrollableHorizontal, AxisBound::unbounded, {}, {}, true);
    }
    if (p.name == "Stack")
        return ctx.copyWith(ParentKind::stack);
    if (p.name == "IndexedStack")
        return ctx.copyWith(ParentKind::indexedStack);
    if (LayoutClass::isScaffold(p)) {
        if (slot == "body" || slot == "drawer" || slot == "endDrawer")
            return ctx.copyWith(ParentKind::scaffoldSlot, AxisBound::bounded, AxisBound::bounded, false, false);
        if (slot == "bottomSheet" || slot == "bottomNavigationBar" || slot == "appBar")
            return ctx.copyWith(ParentKind::scaffoldSlot, AxisBound::bounded, AxisBound::unbounded, false, false);
        return ctx.copyWith(ParentKind::scaffoldSlot, AxisBound::unbounded, AxisBound::unbounded, false, false);
    }
    if (p.name == "FittedBox")
        return ctx.copyWith(ParentKind::other, AxisBound::unbounded, AxisBound::unbounded);
    if (!LayoutClass::isExpandedLike(p)) {
        auto w = LayoutClass::explicitSizeBound(p, false);
        auto h = LayoutClass::explicitSizeBound(p, true);
        if (w || h)
            return ctx.copyWith(ParentKind::other, w, h);
    }
    return ctx.copyWith(ParentKind::other);
}

std::vector<LayoutIssue> LayoutAnalyzer::analyze(const ComponentPtr &root) const
{
    std::vector<LayoutIssue> issues;
    if (!root)
        return issues;
    Walker walker{issues};
    walker.walk(root, {}, ConstraintContext::root(), 0, nullptr, std::nullopt, "$");
    return issues;
}

} // namespace brevane
