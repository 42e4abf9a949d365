#include "models/vyk_ui_core/tree_builder.h"

#include "models/vyk_ui_core/component/component_tree_cleaner.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

// "path | severity | message [label auto/recommended; ...]"
std::string describe(const ComponentIssue &issue)
{
    static const char *types[] = {"error", "warning", "info"};
    std::string out = issue.path + " | " + types[int(issue.issueType)] + " | " + issue.message + " [";
    for (const auto &s : issue.fixes)
        out += s.label + " " + (s.autoApply ? (*s.autoApply ? "T" : "F") : "-") + "/" + (s.recommended ? "T" : "F") + ";";
    return out + "]";
}

std::vector<std::string> describe(const std::vector<ComponentIssue> &issues)
{
    std::vector<std::string> out;
    for (const auto &i : issues)
        out.push_back(describe(i));
    return out;
}

void horizontal(Component &c)
{
    c.parameters[1]->compiler.code = "Axis.horizontal";
}

std::function<void(Component &)> text(const std::string &value)
{
    return [value](Component &c) { c.parameters[0]->compiler.code = "'" + value + "'"; };
}

// Friendly names as the catalogue shows them unless a case says otherwise.
struct Names {
    bool saved = Component::useFlutterWidgetNames();
    explicit Names(bool flutter) { Component::useFlutterWidgetNames() = flutter; }
    ~Names() { Component::useFlutterWidgetNames() = saved; }
};

struct Case {
    const char *name;
    N tree;
    std::vector<std::string> issues;
};

TEST(ComponentTreeCleaner, RulesReportWithoutApplyingWhatNeedsAsking)
{
    const Names names(true);
    const std::string expandedOutside = "Expanded must be inside a Row or Column.";
    const std::vector<Case> cases = {
        {"expanded in a scroll view's column", N("ListView", {N("Column", {N("Expanded", {N("Text")})})}),
         {"$.children[0].children[0] | error | Scrollable Area contains a Column that contains Expanded/Flexible. This "
          "causes unbounded constraints. [Unwrap Expanded/Flexible inside the Column subtree. -/T;Replace Scrollable "
          "with a constrained parent (manual). -/F;]"}},
        {"expanded in a row of a horizontal list",
         N("ListView", {N("Row", {N("Expanded", {N("Text")})})}, horizontal),
         {"$.children[0].children[0] | error | Expanded inside Row (unbounded width) will cause layout error. [Remove "
          "Expanded -/F;]"}},
        {"vertical list in a column", N("Column", {N("ListView")}),
         {"$.children[0] | error | ListView inside Column (unbounded height) will cause layout error. Set shrinkWrap: "
          "true or wrap in Expanded. [Wrap with Expanded F/T;Set shrinkWrap: true F/F;]"}},
        {"vertical list in a column of a scroll view", N("SingleChildScrollView", {N("Column", {N("ListView")})}),
         {"$.child.children[0] | error | ListView inside Column (unbounded height) will cause layout error. Set "
          "shrinkWrap: true or wrap in Expanded. [Wrap with Expanded F/T;Set shrinkWrap: true F/T;]"}},
        {"shrink-wrapped list in a column", N("Column", {N("ListView", {}, [](Component &c) {
                                                  c.parameters[0]->compiler.code = "true";
                                              })}),
         {}},
        {"horizontal list in a row", N("Row", {N("ListView", {}, horizontal)}),
         {"$.children[0] | error | ListView inside Row (unbounded width) will cause layout error. Set shrinkWrap: true "
          "or wrap in Expanded. [Wrap with Expanded F/T;Set shrinkWrap: true F/F;]"}},
        {"vertical list in a vertical list", N("ListView", {N("ListView")}),
         {"$.children[0] | warning | Nested Scrollable with same direction causes scrolling issues. [Set shrinkWrap: "
          "true on inner Scrollable -/T;]"}},
        {"vertical list in a horizontal list", N("ListView", {N("ListView")}, horizontal), {}},
        {"text of 27 characters in a row", N("Row", {N("Text", {}, text("abcdefghi abcdefghi abcdefg"))}), {}},
        {"text of 28 characters in a row", N("Row", {N("Text", {}, text("abcdefghi abcdefghi abcdefgh"))}),
         {"$.children[0] | warning | Text inside Row may cause RenderFlex overflow. Wrap with Expanded/Flexible or "
          "constrain text width. [Wrap with Expanded F/T;]"}},
        {"long word in a row", N("Row", {N("Text", {}, text("Supercalifragilistic"))}),
         {"$.children[0] | warning | Text inside Row may cause RenderFlex overflow. Wrap with Expanded/Flexible or "
          "constrain text width. [Wrap with Expanded F/T;]"}},
        {"long text with a width", N("Row", {N("Text", {}, [](Component &c) {
                                         c.parameters[0]->compiler.code = "'abcdefghi abcdefghi abcdefghi'";
                                         auto &width = dynamic_cast<SimpleParameter &>(*c.defaultParameters[0]);
                                         width.compiler.code = "120.0";
                                         width.enable = true;
                                     })}),
         {}},
        {"text field in a row", N("Row", {N("TextField")}),
         {"$.children[0] | error | TextField inside Row causes unbounded width. Wrap in Expanded or SizedBox. [Wrap "
          "with Expanded T/T;]"}},
        {"positioned outside a stack, spacer outside a flex, boxes in boxes",
         N("Container", {N("SizedBox", {N("SizedBox", {N("Positioned", {N("Spacer")})})})}),
         {"$.child.child | info | SizedBox inside SizedBox is redundant. []",
          "$.child.child.child | error | Positioned must be inside a Stack. []",
          "$.child.child.child.child | error | Spacer must be inside a Row or Column. []"}},
        {"positioned in a stack", N("Stack", {N("Positioned")}), {}},
        {"named slots and component parameters",
         N("Scaffold", {N("body:Scaffold", {N("body:Text")}), N("appBar:IconButton")}),
         {"$.childMap['body'] | warning | Nested Scaffold detected. Scaffolds should usually be at the root of a "
          "screen. [Remove nested Scaffold (keep body, discard other slots). T/F;]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = componentTreeCleaner().validate(build(c.tree));
        EXPECT_EQ(describe(result.issues), c.issues);
        EXPECT_TRUE(result.applied.empty());
    }
}

TEST(ComponentTreeCleaner, FriendlyNamesUnlessTheUserWantsWidgetNames)
{
    const auto nested = [] { return build(N("Scaffold", {N("body:Scaffold")})); };
    {
        const Names names(false);
        EXPECT_EQ(componentTreeCleaner().validate(nested()).issues.at(0).message,
                  "Nested Screen detected. Screens should usually be at the root of a screen.");
    }
    const Names names(true);
    EXPECT_EQ(componentTreeCleaner().validate(nested()).issues.at(0).message,
              "Nested Scaffold detected. Scaffolds should usually be at the root of a screen.");
}

TEST(ComponentTreeCleaner, AutomaticFixesOnAPage)
{
    const Names names(true);
    {
        SCOPED_TRACE("expanded at the root keeps its child in a sized box");
        TestViewable page;
        page.updateRoot(build(N("Expanded", {N("Text")})));
        const auto before = componentTreeCleaner().validate(build(N("Expanded", {N("Text")})));
        EXPECT_EQ(describe(before.issues),
                  (std::vector<std::string>{"$ | error | " + std::string("Expanded must be inside a Row or Column.") +
                                            " [Wrap with Row -/F;Wrap with Column -/F;Remove Expanded and keep its "
                                            "child with constraints. T/T;]"}));
        const auto result = componentTreeCleaner().validate(page.rootComponent(), &page);
        EXPECT_EQ(result.applied, (std::vector<std::string>{"Remove Expanded and keep its child with constraints."}));
        EXPECT_TRUE(result.issues.empty());
        auto box = std::dynamic_pointer_cast<Holder>(page.rootComponent());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->name, "SizedBox");
        EXPECT_EQ(box->child->name, "Text");
        EXPECT_EQ(box->parentViewable(), &page);
    }
    {
        SCOPED_TRACE("recommended fixes unwrap the expanded inside a scrolled column");
        TestViewable page;
        page.updateRoot(build(N("ListView", {N("Column", {N("Expanded", {N("Text")})})})));
        const auto result = componentTreeCleaner().validate(page.rootComponent(), &page, true);
        EXPECT_EQ(result.applied, (std::vector<std::string>{"Unwrap Expanded/Flexible inside the Column subtree."}));
        EXPECT_TRUE(result.issues.empty()) << describe(result.issues).front();
        auto column = std::dynamic_pointer_cast<MultiHolder>(
            std::dynamic_pointer_cast<MultiHolder>(page.rootComponent())->children.at(0));
        EXPECT_EQ(column->children.at(0)->name, "Text");
    }
    {
        SCOPED_TRACE("a nested scaffold without body becomes a sized box");
        TestViewable page;
        page.updateRoot(build(N("Scaffold", {N("body:Scaffold", {N("appBar:AppBar")})})));
        const auto result = componentTreeCleaner().validate(page.rootComponent(), &page);
        EXPECT_EQ(result.applied,
                  (std::vector<std::string>{"Remove nested Scaffold (keep body, discard other slots)."}));
        auto outer = std::dynamic_pointer_cast<CustomNamedHolder>(page.rootComponent());
        EXPECT_EQ((*outer->singleSlot("body"))->name, "SizedBox");
        EXPECT_EQ((*outer->singleSlot("body"))->parentComponent(), outer);
    }
    {
        SCOPED_TRACE("at most twenty fixes: the twenty-first text field stays an issue");
        TestViewable page;
        std::vector<N> fields(21, N("TextField"));
        page.updateRoot(build(N("Row", fields)));
        const auto result = componentTreeCleaner().validate(page.rootComponent(), &page);
        EXPECT_EQ(result.applied.size(), 20u);
        ASSERT_EQ(result.issues.size(), 1u);
        EXPECT_EQ(result.issues[0].path, "$.children[20]");
    }
}

TEST(ComponentTreeCleaner, WithoutAViewableOnlyTheSafeEditsHappen)
{
    const Names names(true);
    auto root = build(N("Column", {N("Row", {N("TextField")}), N("Scaffold", {N("body:Scaffold", {N("body:Text")})}),
                                   N("ListView", {N("ListView")}),
                                   N("SingleChildScrollView", {N("Column", {N("Flexible", {N("Text")})})})}));
    const auto result = componentTreeCleaner().validate(root, nullptr, true);
    // Shrink-wrap set once, Flexible unwrapped; no Expanded wrapped, no
    // Scaffold removed. The warnings about the lists stay.
    EXPECT_EQ(result.applied, (std::vector<std::string>{"Set shrinkWrap: true on inner Scrollable",
                                                        "Unwrap Expanded/Flexible inside the Column subtree."}));
    std::vector<std::string> left;
    for (const auto &i : result.issues)
        left.push_back(i.path);
    EXPECT_EQ(left, (std::vector<std::string>{"$.children[0].children[0]", "$.children[1].childMap['body']",
                                              "$.children[2]", "$.children[2].children[0]", "$.children[3]"}));
    auto inner = std::dynamic_pointer_cast<MultiHolder>(std::dynamic_pointer_cast<MultiHolder>(root)->children[2])->children[0];
    EXPECT_EQ(inner->parameters[0]->compiler.code, "true");
}

TEST(ComponentTreeCleaner, CyclesAreReportedOnceAndNotFollowed)
{
    const Names names(true);
    auto root = build(N("Column", {N("Container", {N("Text")})}));
    auto container = std::dynamic_pointer_cast<Holder>(std::dynamic_pointer_cast<MultiHolder>(root)->children[0]);
    container->child->setId(root->id());
    const auto result = componentTreeCleaner().validate(root);
    EXPECT_EQ(describe(result.issues),
              (std::vector<std::string>{"$.children[0].child | error | Circular reference detected: Text is its own "
                                        "descendant. []"}));
}

TEST(ComponentTreeCleaner, BottomNavigationDrivesThePageView)
{
    componentList()["BottomNavigationBar"] = [] { return std::make_shared<Component>("BottomNavigationBar", std::vector<ParameterPtr>{}); };
    const auto scaffold = [] {
        auto s = std::make_shared<CustomNamedHolder>("Scaffold", std::vector<ParameterPtr>{},
                                                     std::vector<std::string>{"body", "bottomNavigationBar"},
                                                     std::vector<std::string>{});
        s->addOrUpdateChildWithKey("body", build(N("PageView")));
        s->addOrUpdateChildWithKey("bottomNavigationBar", build(N("BottomNavigationBar")));
        return s;
    };
    const auto binders = [](const ComponentPtr &c) {
        std::vector<std::string> out;
        for (const auto &b : c->dataBinders)
            out.push_back(dynamic_cast<ComponentValueBinder &>(*b).targetComponentId);
        return out;
    };
    {
        SCOPED_TRACE("unlinked: nothing changes");
        auto s = scaffold();
        EXPECT_TRUE(componentTreeCleaner().validate(s).applied.empty());
    }
    {
        SCOPED_TRACE("the page view drives the bar: turned round");
        auto s = scaffold();
        ComponentPtr view = *s->singleSlot("body"), bar = *s->singleSlot("bottomNavigationBar");
        view->dataBinders.push_back(std::make_unique<ComponentValueBinder>(bar->id()));
        bar->dataBinders.push_back(std::make_unique<ComponentValueBinder>("elsewhere"));
        view->definedName = "Pages";
        TestViewable page;
        page.updateRoot(s);
        int changed = 0;
        TreeCleanerServices::instance().changedComponent = [&](Viewable *) { ++changed; };
        const auto result = componentTreeCleaner().validate(s, &page);
        TreeCleanerServices::instance().changedComponent = nullptr;
        EXPECT_EQ(result.applied, (std::vector<std::string>{"Connect Bottom Navigation to Page View"}));
        EXPECT_EQ(changed, 1);
        EXPECT_TRUE(binders(view).empty());
        EXPECT_EQ(binders(bar), (std::vector<std::string>{view->id()}));
        EXPECT_EQ(dynamic_cast<ComponentValueBinder &>(*bar->dataBinders[0]).targetComponentName, "Pages");
        // Already sound: a second run changes nothing.
        EXPECT_TRUE(componentTreeCleaner().validate(s, &page).applied.empty());
    }
}

TEST(ComponentTreeCleaner, IndexSelectionIssuesComeLast)
{
    const Names names(true);
    auto root = build(N("Column", {N("NavigationBar"), N("PageView"), N("Stack")}));
    auto &children = std::dynamic_pointer_cast<MultiHolder>(root)->children;
    auto &hooks = TreeCleanerServices::instance();
    bool connected = false;
    hooks.inspectIndexedSelection = [&](const ComponentPtr &) {
        IndexedSelectionInspection found;
        if (!connected)
            found.connectable.push_back({children[0], children[1], 3, 3});
        found.countsDiffer.push_back({children[0], children[1], 2, 4});
        found.ambiguous.push_back({children[0], {children[1], children[2], children[1]}});
        return found;
    };
    hooks.connectIndexedSelectionPair = [&](const IndexedSelectionPair &) { return connected = true; };
    const auto reported = componentTreeCleaner().validate(root);
    const auto applied = componentTreeCleaner().validate(root, nullptr, true);
    hooks.inspectIndexedSelection = nullptr;
    hooks.connectIndexedSelectionPair = nullptr;
    EXPECT_EQ(describe(reported.issues),
              (std::vector<std::string>{
                  "$ | warning | NavigationBar is not connected to PageView; selecting an item will not change the "
                  "content. [Connect NavigationBar to PageView -/T;]",
                  "$ | warning | NavigationBar has 2 items but PageView has 4 pages, so they were not connected. []",
                  "$ | warning | NavigationBar could control more than one PageView / Stack here, so it was not "
                  "connected automatically. Connect it in Bindings. []"}));
    EXPECT_EQ(applied.applied, (std::vector<std::string>{"Connect NavigationBar to PageView"}));
    EXPECT_EQ(applied.issues.size(), 2u);
}

} // namespace
} // namespace brevane
