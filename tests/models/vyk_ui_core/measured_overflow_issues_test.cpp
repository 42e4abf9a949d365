#include "models/vyk_ui_core/tree_builder.h"

#include "models/vyk_ui_core/component/component_tree_cleaner.h"
#include "models/vyk_ui_core/component/measured_overflow_issues.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

// The first component named `name` in the tree.
ComponentPtr find(const ComponentPtr &root, const std::string &name)
{
    ComponentPtr found;
    root->forEach([&](const ComponentPtr &c) {
        if (c->name == name && !found)
            found = c;
        return bool(found);
    });
    return found;
}

N rowOf(int children)
{
    return N("Row", std::vector<N>(size_t(children), N("Spacer")));
}

// A sliver host whose axis is its first axis-valued parameter.
class AxisScrollView : public MultiHolder, public CScrollModel {
public:
    AxisScrollView()
        : MultiHolder("CustomScrollView",
                      {std::make_shared<SimpleParameter>("scrollDirection", "dynamic", true,
                                                         ParameterInfo::named("scrollDirection"))})
    {
        parameters[0]->compiler.code = "Axis.horizontal";
    }
    bool isBoxScroll() const override { return false; }
};

TEST(MeasuredOverflowIssues, WhichOverflowsBecomeIssues)
{
    const auto horizontalList = code(1, "Axis.horizontal");
    const struct {
        const char *name;
        N tree;
        const char *overflowing;
        std::vector<std::string> texts;
        const char *message; // empty: no issue
    } cases[] = {
        {"two measurements of one row give one issue", N("Column", {rowOf(2)}), "Row",
         {"width overflow 12px", "width overflow 40px"},
         "Row has a measured width overflow; consider wrapping with SingleChildScrollView for scrolling."},
        {"column in a horizontal list still overflows", N("ListView", {N("Column")}, horizontalList), "Column",
         {"height overflow 3px"},
         "Column has a measured height overflow; consider wrapping with SingleChildScrollView for scrolling."},
        {"column in a vertical list scrolls", N("ListView", {N("Column")}), "Column", {"height overflow 3px"}, ""},
        {"row with a height overflow is not its axis", N("Column", {rowOf(1)}), "Row", {"height overflow"}, ""},
        {"not a flex kind", N("Column", {N("Stack")}), "Stack", {"width overflow"}, ""},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.name);
        ComponentPtr root = build(tc.tree);
        ComponentPtr target = find(root, tc.overflowing);
        ASSERT_TRUE(target);
        std::vector<AnalyzerError> overflows;
        for (const auto &text : tc.texts)
            overflows.push_back({text, target, nullptr});
        auto issues = ComponentTreeCleaner::issuesForMeasuredOverflows(overflows, nullptr);
        if (std::string(tc.message).empty()) {
            EXPECT_TRUE(issues.empty());
            continue;
        }
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].message, tc.message);
        EXPECT_EQ(issues[0].path, "$");
        EXPECT_EQ(issues[0].component, target);
        EXPECT_EQ(issues[0].parent, target->parentComponent());
        EXPECT_EQ(issues[0].issueType, IssueType::warning);
        ASSERT_EQ(issues[0].fixes.size(), 1u);
        EXPECT_EQ(issues[0].fixes[0].label, "Wrap with SingleChildScrollView");
    }

    // A sliver host's axis comes from its first axis-valued parameter.
    auto host = std::make_shared<AxisScrollView>();
    ComponentPtr row = build(rowOf(1));
    host->addChild(row);
    EXPECT_TRUE(ComponentTreeCleaner::hasScrollableAncestor(row, Axis::horizontal));
    EXPECT_TRUE(ComponentTreeCleaner::issuesForMeasuredOverflows({{"width overflow", row, nullptr}}, nullptr).empty());
}

TEST(MeasuredOverflowIssues, RecommendedAboveThreeChildrenAndApplyWraps)
{
    auto fixOf = [](int children) {
        ComponentPtr row = build(rowOf(children));
        return ComponentTreeCleaner::issuesForMeasuredOverflows({{"width overflow", row, nullptr}}, nullptr)
            .at(0)
            .fixes.at(0);
    };
    EXPECT_TRUE(fixOf(4).recommended);
    EXPECT_FALSE(fixOf(3).recommended);

    // Applying the fix really wraps the row in place, scrolling along the
    // row (before, it did nothing unless an unset hook was installed).
    ComponentPtr column = build(N("Column", {N("Text"), rowOf(1)}));
    ComponentPtr row = find(column, "Row");
    // After the tree is built: building registers the test kinds again.
    componentList()["SingleChildScrollView"] = [] {
        return ComponentPtr(std::make_shared<Holder>(
            "SingleChildScrollView",
            std::vector<ParameterPtr>{std::make_shared<ChoiceValueParameter>(
                std::string("vertical"), "scrollDirection",
                std::vector<std::pair<std::string, std::string>>{{"vertical", "Axis.vertical"},
                                                                 {"horizontal", "Axis.horizontal"}})}));
    };
    FixSuggestion fix = ComponentTreeCleaner::issuesForMeasuredOverflows({{"width overflow", row, nullptr}}, nullptr)
                            .at(0)
                            .fixes.at(0);
    ComponentPtr made = fix.apply(nullptr);
    ASSERT_TRUE(made);
    auto &children = dynamic_cast<MultiHolder &>(*column).children;
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1], made);
    EXPECT_EQ(dynamic_cast<Holder &>(*made).child, row);
    EXPECT_EQ(row->parentComponent(), made);
    auto &direction = dynamic_cast<ChoiceValueParameter &>(*made->parameters.at(0));
    EXPECT_EQ(direction.selectedKey, "horizontal");
    EXPECT_EQ(direction.compiler.code, "Axis.horizontal");

    // The editor's wrap operation, when installed, does it as one undoable edit.
    const TreeCleanerServices saved = TreeCleanerServices::instance();
    std::vector<bool> undoable;
    TreeCleanerServices::instance().wrapWithComponent = [&](const ComponentPtr &, const ComponentPtr &, Viewable *,
                                                            bool undo) { undoable.push_back(undo); };
    ComponentPtr other = build(rowOf(1));
    (void)ComponentTreeCleaner::wrapWithScrollableSuggestion(other, Axis::vertical, nullptr).apply(nullptr);
    TreeCleanerServices::instance() = saved;
    registerTestKinds();
    EXPECT_EQ(undoable, std::vector<bool>{true});
}

TEST(MeasuredOverflowIssues, TextForms)
{
    ComponentIssue issue;
    issue.path = "$";
    issue.message = "Row overflows.";
    EXPECT_EQ(issue.toString(), "Issue at $: Row overflows.");
    issue.fixes = {FixSuggestion{"Wrap with A", {}, {}, false}, FixSuggestion{"Remove", {}, {}, false}};
    EXPECT_EQ(issue.toString(), "Issue at $: Row overflows. | Fixes: Wrap with A | Remove");

    FixPlan plan;
    plan.kind = FixKind::wrapExpanded;
    plan.label = "Wrap with Expanded";
    EXPECT_EQ(toString(plan), "FixKind.wrapExpanded(Wrap with Expanded)");

    LayoutIssue layout;
    layout.ruleId = "positioned-outside-stack";
    layout.path = "$.children[0]";
    layout.message = "Positioned must be inside a Stack.";
    EXPECT_EQ(toString(layout), "[positioned-outside-stack] $.children[0]: Positioned must be inside a Stack.");
    FixPlan unwrap;
    unwrap.kind = FixKind::unwrap;
    unwrap.label = "Unwrap";
    layout.fixes = {plan, unwrap};
    EXPECT_EQ(toString(layout), "[positioned-outside-stack] $.children[0]: Positioned must be inside a Stack. | "
                                "fixes: Wrap with Expanded, Unwrap");

    EXPECT_EQ(parentKindText(ParentKind::scaffoldSlot), "ParentKind.scaffoldSlot");
    EXPECT_EQ(axisBoundText(AxisBound::unbounded), "AxisBound.unbounded");
    EXPECT_EQ(layoutSeverityText(LayoutSeverity::warning), "LayoutSeverity.warning");
}

} // namespace
} // namespace brevane
