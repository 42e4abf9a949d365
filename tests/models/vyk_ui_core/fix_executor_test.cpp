#include "models/vyk_ui_core/tree_builder.h"

#include "models/vyk_ui_core/component/layout/component_slots.h"
#include "models/vyk_ui_core/component/layout/fix_executor.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

TEST(FixExecutor, GeneratedTreesAreRepaired)
{
    struct Case {
        const char *name;
        N tree;
        std::vector<std::string> applied;
        std::string after; // names of the repaired tree, pre-order
        size_t unresolved;
    };
    const std::vector<Case> cases = {
        {"root expanded is left for its future parent", N("Expanded", {N("Text")}), {}, "Expanded Text", 0},
        {"spacer in a column in a scroll view", N("SingleChildScrollView", {N("Column", {N("Text"), N("Spacer")})}),
         {"Remove it"}, "SingleChildScrollView Column Text", 0},
        {"list in a bounded column is expanded", N("Column", {N("ListView")}), {"Wrap with Expanded"},
         "Column Expanded ListView", 0},
        {"list in an unbounded column is shrink-wrapped",
         N("SingleChildScrollView", {N("Column", {N("ListView")})}), {"Set shrinkWrap: true"},
         "SingleChildScrollView Column ListView", 0},
        {"text field alone in a list keeps its error", N("ListView", {N("Wrap", {N("TextField")})}), {},
         "ListView Wrap TextField", 1},
        {"positioned in a column is replaced by its child", N("Column", {N("Positioned", {N("Text")})}),
         {"Remove Positioned (keep its child)"}, "Column Text", 0},
        {"positioned root is left alone", N("Positioned", {N("Text")}), {}, "Positioned Text", 0},
        {"box in a sliver host", N("CustomScrollView", {N("Container")}), {"Wrap in SliverToBoxAdapter"},
         "CustomScrollView SliverToBoxAdapter Container", 0},
        {"warnings stay as they are",
         N("SizedBox", {N("ListView")}, code(1, "MediaQuery.of(context).size.height")), {}, "SizedBox ListView", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto result = runFixpoint(build(c.tree), LayoutAnalyzer());
        EXPECT_EQ(result.appliedFixes, c.applied);
        std::string names;
        result.root->forEach([&](const ComponentPtr &x) {
            names += (names.empty() ? "" : " ") + x->name;
            return false;
        });
        EXPECT_EQ(names, c.after);
        EXPECT_EQ(unresolvedLayoutErrors(result.root).size(), c.unresolved);
        EXPECT_FALSE(result.root->hasParent());
    }
}

TEST(FixExecutor, ShrinkWrapIsWrittenAsCode)
{
    auto root = build(N("SingleChildScrollView", {N("Column", {N("ListView")})}));
    auto result = runFixpoint(root, LayoutAnalyzer());
    EXPECT_EQ(singleChildOf(result.root)->name, "Column");
    auto listView = std::static_pointer_cast<MultiHolder>(singleChildOf(result.root))->children.at(0);
    EXPECT_EQ(listView->parameters[0]->compiler.code, "true");
}

TEST(FixExecutor, SingleStepsOnRootsAndSlots)
{
    const TreeFixExecutor executor;
    FixPlan unwrapPlan{FixKind::unwrap, "unwrap", true, true, {}, nullptr, {}, {}};
    // Unwrapping a root with one child hands back that child.
    auto root = build(N("Padding", {N("Text")}));
    auto result = executor.apply(root, unwrapPlan);
    EXPECT_TRUE(result.changed);
    ASSERT_TRUE(result.root);
    EXPECT_EQ(result.root->name, "Text");
    EXPECT_FALSE(result.root->hasParent());
    // Without a single child and without a parent nothing happens.
    EXPECT_FALSE(executor.apply(build(N("Row", {N("Text"), N("Text")})), unwrapPlan).changed);

    // Wrapping the root makes the wrapper the root.
    auto list = build(N("ListView"));
    FixPlan box{FixKind::wrapSizedBox, "box", false, false, {}, nullptr, Axis::horizontal, 200.0};
    result = executor.apply(list, box);
    ASSERT_TRUE(result.root);
    EXPECT_EQ(result.root->name, "SizedBox");
    EXPECT_EQ(result.root->parameters[0]->compiler.code, "200.0");
    EXPECT_EQ(list->parentComponent(), result.root);

    // Clearing a size and a missing parameter.
    auto sized = build(N("SizedBox", {}, code(1, "Infinity")));
    FixPlan clear{FixKind::setParam, "clear", false, true, std::string("height"), nullptr, {}, {}};
    EXPECT_TRUE(executor.apply(sized, clear).changed);
    EXPECT_EQ(sized->parameters[1]->compiler.code, "");
    FixPlan shrink{FixKind::setParam, "shrink", false, true, std::string("shrinkWrap"), true, {}, {}};
    EXPECT_FALSE(executor.apply(build(N("Text")), shrink).changed);
    EXPECT_FALSE(executor.apply(build(N("Text")), FixPlan{}).changed);
}

TEST(ComponentSlots, ListingAndParentActions)
{
    registerTestKinds();
    EXPECT_TRUE(childSlotsOf(build(N("Text"))).empty());
    EXPECT_FALSE(singleChildOf(build(N("Text"))));

    auto button = createCatalogueComponent("IconButton");
    button->componentParameters[0]->addComponent(createCatalogueComponent("Icon"));
    EXPECT_EQ(childSlotsOf(button).size(), 1u);
    EXPECT_EQ(childSlotsOf(button)[0].slot, "icon");

    auto bar = std::static_pointer_cast<CustomNamedHolder>(build(N("AppBar", {N("title:Text")})));
    bar->updateChildrenWitKey("actions", {build(N("Icon")), build(N("Icon"))});
    auto slots = childSlotsOf(bar);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].slot, "title");
    EXPECT_EQ(slots[2].slot, "actions");
    // The listing is a copy: removing through the first entry leaves the rest.
    slots[1].remove();
    EXPECT_EQ(slots[2].component, bar->listSlot("actions")->at(0));
    slots[1].replace(build(N("Text"))); // no longer in the list: nothing happens
    EXPECT_EQ(bar->listSlot("actions")->size(), 1u);

    EXPECT_FALSE(replaceInParent(bar, build(N("Text"))));
    auto column = build(N("Column", {N("Text")}));
    auto text = std::static_pointer_cast<MultiHolder>(column)->children[0];
    auto icon = build(N("Icon"));
    EXPECT_TRUE(replaceInParent(text, icon));
    EXPECT_EQ(std::static_pointer_cast<MultiHolder>(column)->children[0], icon);
    EXPECT_TRUE(removeFromParent(icon));
    EXPECT_TRUE(std::static_pointer_cast<MultiHolder>(column)->children.empty());
}

} // namespace
} // namespace brevane
