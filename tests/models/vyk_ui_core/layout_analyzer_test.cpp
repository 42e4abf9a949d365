#include "models/vyk_ui_core/tree_builder.h"

#include "models/vyk_ui_core/component/layout/layout_analyzer.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

struct Expected {
    std::string rule;
    std::string path;
    LayoutSeverity severity;
    std::vector<std::string> fixes;
};

std::string describe(const std::vector<LayoutIssue> &issues)
{
    std::string out;
    for (const auto &i : issues) {
        out += i.ruleId + " " + i.path + " [";
        for (const auto &f : i.fixes)
            out += f.label + (f.recommended ? "*" : "") + ";";
        out += "] " + i.message + "\n";
    }
    return out;
}

void expectIssues(const N &tree, const std::vector<Expected> &expected)
{
    auto issues = LayoutAnalyzer().analyze(build(tree));
    ASSERT_EQ(issues.size(), expected.size()) << describe(issues);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(issues[i].ruleId, expected[i].rule);
        EXPECT_EQ(issues[i].path, expected[i].path);
        EXPECT_EQ(issues[i].severity, expected[i].severity);
        std::vector<std::string> labels;
        for (const auto &f : issues[i].fixes)
            labels.push_back(f.label);
        EXPECT_EQ(labels, expected[i].fixes) << describe(issues);
    }
}

const auto E = LayoutSeverity::error;
const auto W = LayoutSeverity::warning;

TEST(LayoutAnalyzer, RuleTable)
{
    struct Case {
        const char *name;
        N tree;
        std::vector<Expected> expected;
    };
    const std::vector<Case> cases = {
        {"expanded at the root", N("Expanded"),
         {{"flex-parentdata-misuse", "$", E,
           {"Remove Expanded (keep its child)", "Wrap parent with Column", "Wrap parent with Row"}}}},
        {"spacer in a bounded column", N("Column", {N("Spacer")}), {}},
        {"spacer in a column inside a list", N("ListView", {N("Column", {N("Spacer")})}),
         {{"flex-in-unbounded-main-axis", "$.children[0].children[0]", E, {"Remove it"}}}},
        {"list builder in a column",
         N("Column", {N("ListView.builder")}),
         {{"unbounded-scrollable-height", "$.children[0]", E,
           {"Wrap with Expanded", "Set shrinkWrap: true", "Wrap in a fixed-size box"}}}},
        {"list builder in a column in a scroll view",
         N("SingleChildScrollView", {N("Column", {N("ListView.builder")})}),
         {{"unbounded-scrollable-height", "$.child[0].children[0]", E,
           {"Set shrinkWrap: true", "Wrap in a fixed-size box"}}}},
        {"shrink-wrapped list", N("Column", {N("ListView.builder", {}, code(1, "true"))}), {}},
        {"expression height makes it unknown",
         N("SizedBox", {N("ListView")}, code(1, "MediaQuery.of(context).size.height")),
         {{"unbounded-scrollable-height", "$.child[0]", W, {"Set shrinkWrap: true", "Wrap in a fixed-size box"}}}},
        {"text field in a row", N("Row", {N("TextField")}),
         {{"textfield-unbounded-width", "$.children[0]", E, {"Wrap with Expanded", "Wrap in a fixed-size box"}}}},
        {"positioned outside a stack", N("Column", {N("Positioned")}),
         {{"positioned-outside-stack", "$.children[0]", E, {"Remove Positioned (keep its child)"}}}},
        {"positioned in a stack", N("Stack", {N("Positioned")}), {}},
        {"empty stack in unbounded space", N("ListView", {N("Stack")}), {}},
        {"stack of positioned in unbounded space", N("ListView", {N("Stack", {N("Positioned")})}),
         {{"stack-all-positioned-unbounded", "$.children[0]", E, {"Give the Stack a fixed size"}}}},
        {"page view in a column", N("Column", {N("PageView")}),
         {{"unbounded-viewpager", "$.children[0]", E, {"Wrap with Expanded", "Wrap in a fixed-size box"}}}},
        {"infinite height in unbounded height only",
         N("ListView", {N("SizedBox", {}, [](Component &c) {
               c.parameters[0]->compiler.code = "Infinity";
               c.parameters[1]->compiler.code = "Infinity";
           })}),
         {{"infinite-size-in-unbounded-axis", "$.children[0]", E, {"Remove the infinite height"}}}},
        {"intrinsic around a lazy list", N("IntrinsicHeight", {N("Column", {N("ListView.builder", {}, code(1, "true"))})}),
         {{"intrinsic-wrapping-lazy", "$", E, {"Remove the intrinsic sizing"}}}},
        {"aspect ratio in wrap", N("Wrap", {N("AspectRatio")}),
         {{"aspectratio-both-unbounded", "$.children[0]", E, {"Bound one axis"}}}},
        {"slivers in their host", N("CustomScrollView", {N("SliverList"), N("SliverAppBar")}), {}},
        {"box in the sliver host", N("CustomScrollView", {N("Container")}),
         {{"sliver-misuse", "$.children[0]", E, {"Wrap in SliverToBoxAdapter"}}}},
        {"sliver in a column", N("Column", {N("SliverList")}),
         {{"sliver-outside-host", "$.children[0]", E, {"Remove SliverList (keep its child)"}}}},
        {"scaffold paths count every slot",
         N("Scaffold", {N("appBar:AppBar"), N("body:Column", {N("ListView.builder")})}),
         {{"unbounded-scrollable-height", "$.body[1].children[0]", E,
           {"Wrap with Expanded", "Set shrinkWrap: true", "Wrap in a fixed-size box"}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectIssues(c.tree, c.expected);
    }
}

TEST(LayoutAnalyzer, RecommendedPlans)
{
    auto issues = LayoutAnalyzer().analyze(build(N("Column", {N("ListView.builder")})));
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_TRUE(issues[0].fixes[0].recommended && issues[0].fixes[0].autoApply);
    EXPECT_FALSE(issues[0].fixes[1].recommended);
    EXPECT_EQ(issues[0].fixes[2].axis, Axis::vertical);
    EXPECT_EQ(issues[0].fixes[2].size, 200.0);
    EXPECT_EQ(issues[0].parent->name, "Column");
}

TEST(LayoutAnalyzer, CycleIsReportedOnceAndNotFollowed)
{
    auto column = build(N("Column", {N("Row")}));
    auto row = std::static_pointer_cast<MultiHolder>(std::static_pointer_cast<MultiHolder>(column)->children[0]);
    auto again = build(N("Expanded"));
    again->setId(column->id());
    row->addChild(again);
    auto issues = LayoutAnalyzer().analyze(column);
    ASSERT_EQ(issues.size(), 1u) << describe(issues);
    EXPECT_EQ(issues[0].ruleId, "circular-reference");
    EXPECT_EQ(issues[0].message, "Expanded is its own descendant (circular reference).");
}

TEST(LayoutAnalyzer, DeepTreesAreCutNotCrashed)
{
    registerTestKinds();
    ComponentPtr root = createCatalogueComponent("Container");
    ComponentPtr current = root;
    for (int i = 0; i < 700; ++i) {
        auto next = createCatalogueComponent(i == 650 ? "Expanded" : "Container");
        std::static_pointer_cast<Holder>(current)->updateChild(next);
        current = next;
    }
    EXPECT_TRUE(LayoutAnalyzer().analyze(root).empty());
}

TEST(LayoutAnalyzer, ContextOfScaffoldSlots)
{
    auto scaffold = build(N("Scaffold"));
    auto child = build(N("Column"));
    auto scrolled = ConstraintContext::root().copyWith(ParentKind::scrollableVertical, {}, AxisBound::unbounded, true);
    auto body = contextForChild(child, scaffold, scrolled, "body");
    EXPECT_EQ(body, (ConstraintContext{AxisBound::bounded, AxisBound::bounded, ParentKind::scaffoldSlot, false, false}));
    auto bar = contextForChild(child, scaffold, scrolled, "appBar");
    EXPECT_EQ(bar.height, AxisBound::unbounded);
    auto fab = contextForChild(child, scaffold, scrolled, "floatingActionButton");
    EXPECT_EQ(fab.width, AxisBound::unbounded);
}

} // namespace
} // namespace brevane
