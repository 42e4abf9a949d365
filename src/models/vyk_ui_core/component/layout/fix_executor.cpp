#include "models/vyk_ui_core/component/layout/fix_executor.h"

#include "models/vyk_ui_core/component/layout/component_slots.h"

#include <set>
#include <tuple>

namespace brevane {
namespace {

bool hangsFromComponent(const Component &c)
{
    return c.parentComponent() || c.parentParameter();
}

// A wrapper of a catalogue kind, made ready for placing; a plain single-child
// holder of that name when the catalogue lacks the kind.
std::shared_ptr<Holder> newWrapper(const std::string &name)
{
    auto made = std::dynamic_pointer_cast<Holder>(createCatalogueComponent(name));
    if (!made)
        made = std::make_shared<Holder>(name, std::vector<ParameterPtr>{});
    made->onFreshAdded();
    return made;
}

FixResult wrap(const ComponentPtr &c, const std::shared_ptr<Holder> &wrapper)
{
    if (hangsFromComponent(*c)) {
        if (!replaceInParent(c, wrapper))
            return {};
        wrapper->updateChild(c);
        return {true, nullptr};
    }
    wrapper->updateChild(c);
    return {true, wrapper};
}

FixResult unwrap(const ComponentPtr &c)
{
    auto child = singleChildOf(c);
    if (!child)
        return {removeFromParent(c), nullptr};
    if (!hangsFromComponent(*c)) {
        child->clearParent();
        return {true, child};
    }
    return {replaceInParent(c, child), nullptr};
}

void setSize(Component &box, Axis axis)
{
    const std::string key = axis == Axis::vertical ? "H" : "W";
    Parameter *target = nullptr;
    for (auto &p : box.parameters) {
        if (p && p->displayName == key) {
            target = p.get();
            break;
        }
    }
    if (!target && !box.parameters.empty())
        target = box.parameters.front().get();
    if (auto *simple = dynamic_cast<SimpleParameter *>(target)) {
        simple->compiler.code = "200.0";
        simple->enable = true;
    }
}

void setScrollDirection(Component &view)
{
    for (auto &p : view.parameters) {
        if (!p)
            continue;
        Json value = parameterLiteralValue(*p);
        if (value != "Axis.vertical" && value != "Axis.horizontal")
            continue;
        if (auto *choice = dynamic_cast<ChoiceValueParameter *>(p.get())) {
            choice->selectedKey = "horizontal";
            choice->compiler.code = "Axis.horizontal";
        }
        return;
    }
}

bool setParam(Component &c, const FixPlan &plan)
{
    const std::string param = plan.param.value_or("");
    if (param == "shrinkWrap") {
        for (auto &p : c.parameters) {
            if (p && (p->idName() == "shrinkwrap" || p->displayName == std::optional<std::string>("shrinkWrap"))) {
                p->compiler.code = "true";
                if (auto *flag = dynamic_cast<BooleanParameter *>(p.get()))
                    flag->val = true;
                return true;
            }
        }
        return false;
    }
    if (param == "width" || param == "height") {
        const std::string key = param == "width" ? "W" : "H";
        for (auto &p : c.parameters) {
            if (p && p->displayName == key) {
                auto *simple = dynamic_cast<SimpleParameter *>(p.get());
                if (!simple)
                    return false;
                simple->compiler.code = plan.value.is_null() ? std::string()
                                        : plan.value.is_string() ? plan.value.get<std::string>()
                                                                 : dumpJson(plan.value);
                return true;
            }
        }
    }
    return false;
}

bool dependsOnInsertionPoint(const LayoutIssue &issue)
{
    return issue.component && !issue.component->hasParent() &&
           (issue.ruleId == "flex-parentdata-misuse" || issue.ruleId == "positioned-outside-stack" ||
            issue.ruleId == "sliver-outside-host");
}

} // namespace

FixResult TreeFixExecutor::apply(const ComponentPtr &component, const FixPlan &plan) const
{
    if (!component)
        return {};
    switch (plan.kind) {
    case FixKind::wrapExpanded:
        return wrap(component, newWrapper("Expanded"));
    case FixKind::wrapSizedBox: {
        auto box = newWrapper("SizedBox");
        setSize(*box, plan.axis.value_or(Axis::vertical));
        return wrap(component, box);
    }
    case FixKind::wrapScrollView: {
        auto view = newWrapper("SingleChildScrollView");
        if (plan.axis == Axis::horizontal)
            setScrollDirection(*view);
        return wrap(component, view);
    }
    case FixKind::wrapSliverToBoxAdapter:
        return wrap(component, newWrapper("SliverToBoxAdapter"));
    case FixKind::unwrap:
        return unwrap(component);
    case FixKind::removeNode:
        return {removeFromParent(component), nullptr};
    case FixKind::setParam:
        return {setParam(*component, plan), nullptr};
    case FixKind::manual:
        return {};
    }
    return {};
}

bool isSafeGeneratedTreeFix(const LayoutIssue &issue, const FixPlan &plan)
{
    if (issue.severity != LayoutSeverity::error || dependsOnInsertionPoint(issue) || !issue.component)
        return false;
    const Component &c = *issue.component;
    switch (plan.kind) {
    case FixKind::wrapExpanded:
    case FixKind::wrapSliverToBoxAdapter:
    case FixKind::setParam:
        return true;
    case FixKind::unwrap:
        return childSlotsOf(issue.component).size() == 1 || LayoutClass::isFlexChild(c) ||
               LayoutClass::isPositioned(c);
    case FixKind::removeNode:
        return LayoutClass::isSpacer(c) && c.hasParent();
    default:
        return false;
    }
}

FixpointResult runFixpoint(const ComponentPtr &root, const LayoutAnalyzer &analyzer)
{
    FixpointResult result{{}, root};
    std::set<std::tuple<const Component *, std::string, FixKind>> failed;
    // Keeps failed components alive so that their addresses stay theirs.
    ComponentList keepAlive;
    const TreeFixExecutor executor;
    for (int pass = 0; pass < 20; ++pass) {
        bool changed = false;
        for (const auto &issue : analyzer.analyze(result.root)) {
            for (const auto &plan : issue.fixes) {
                if (!(plan.autoApply || plan.recommended) || plan.kind == FixKind::manual ||
                    !isSafeGeneratedTreeFix(issue, plan))
                    continue;
                auto attempt = std::make_tuple(issue.component.get(), issue.ruleId, plan.kind);
                if (failed.count(attempt))
                    continue;
                FixResult outcome = executor.apply(issue.component, plan);
                if (outcome.changed) {
                    result.appliedFixes.push_back(plan.label);
                    if (outcome.root)
                        result.root = outcome.root;
                    changed = true;
                    break;
                }
                failed.insert(attempt);
                keepAlive.push_back(issue.component);
            }
            if (changed)
                break;
        }
        if (!changed)
            break;
    }
    return result;
}

std::vector<LayoutIssue> unresolvedLayoutErrors(const ComponentPtr &root, const LayoutAnalyzer *analyzer)
{
    LayoutAnalyzer local;
    const LayoutAnalyzer &use = analyzer ? *analyzer : local;
    std::vector<LayoutIssue> out;
    for (auto &issue : use.analyze(root)) {
        if (issue.severity == LayoutSeverity::error && issue.ruleId != "circular-reference" &&
            !dependsOnInsertionPoint(issue))
            out.push_back(std::move(issue));
    }
    return out;
}

} // namespace brevane
