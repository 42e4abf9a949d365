#include "components/render_fixture.h"

#include "components/rendering/selection_boundary.h"
#include "cubit/selection_cubit.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

// A list of `count` items built from the "itemBuilder" slot.
class ItemList : public BuilderComponent {
public:
    ItemList()
        : BuilderComponent("ItemList", {}, {"itemBuilder"}, {},
                           {{"itemBuilder", SlotFunction{"itemBuilder", {{"context", "BuildContext"}, {"index", "int"}}, ""}}})
    {
    }
    toolkit::WidgetRef create(toolkit::Element &context) override
    {
        init();
        toolkit::WidgetList items;
        for (int i = 0; i < count; ++i)
            items.push_back(builder(context, "itemBuilder", {vyk::Value(), vyk::Value::integer(i)}, {}));
        return toolkit::Column::make({.mainAxisSize = toolkit::MainAxisSize::min,
                                      .crossAxisAlignment = toolkit::CrossAxisAlignment::start,
                                      .children = std::move(items)});
    }
    int count = 3;
};

std::shared_ptr<MultiHolder> selectionColumn(ComponentList kids)
{
    auto c = std::dynamic_pointer_cast<MultiHolder>(createCatalogueComponent("Column"));
    dynamic_cast<ChoiceValueParameter &>(*c->parameters.at(0)).selectedKey = "start";
    dynamic_cast<ChoiceValueParameter &>(*c->parameters.at(1)).selectedKey = "start";
    dynamic_cast<ChoiceValueParameter &>(*c->parameters.at(2)).selectedKey = "min";
    for (auto &k : kids)
        c->addChild(k);
    return c;
}

void rebuild(RenderHarness &h, const ComponentPtr &component)
{
    h.bloc->add({component->id(), RuntimeMode::edit});
    h.tester.pump();
}

TEST(SelectionBoundary, AFreshSelectionTakesTheNextMeasurementEvenWhenUnchanged)
{
    SelectionCubit selection;
    RenderHarness h;
    auto a = std::make_shared<TestBox>(50, 30), b = std::make_shared<TestBox>(50, 30);
    auto root = selectionColumn({a, b});
    h.show(root);
    selection.select({b, &h.viewable, std::nullopt, nullptr, std::nullopt});
    rebuild(h, b);
    ASSERT_TRUE(selection.selected().boundary.has_value());
    EXPECT_EQ(selection.selected().boundary->boundaryKey, b->id());
    EXPECT_EQ(selection.selected().boundary->rect, (Rect{0, 30, 50, 30}));
    EXPECT_EQ(selection.selected().boundary->root, &h.viewable);

    // The boundary follows the component when it moves.
    root->removeChild(a);
    rebuild(h, root);
    EXPECT_EQ(selection.selected().boundary->rect, (Rect{0, 0, 50, 30}));
}

TEST(SelectionBoundary, OtherRenderingsDoNotTakeTheSelectionOver)
{
    struct Case {
        const char *name;
        std::optional<int> heldItem; // the item whose boundary the selection holds
        int expectedItem;
    };
    const Case cases[] = {{"no boundary yet: the first rendering measured", std::nullopt, 0},
                          {"the held item keeps it", 1, 1}};
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.name);
        SelectionCubit selection;
        RenderHarness h;
        auto list = std::make_shared<ItemList>();
        auto templ = std::make_shared<TestBox>(50, 30);
        list->updateChildWitKey("itemBuilder", templ);
        h.show(list);
        const std::string id = templ->id();
        std::optional<RenderedBoundary> held;
        if (tc.heldItem) {
            held = RenderedBoundary();
            held->boundaryKey = std::to_string(*tc.heldItem) + id;
        }
        selection.select({templ, &h.viewable, std::nullopt, nullptr, held});
        h.viewable.renderedBoundaries.clear(); // every rendering records again
        rebuild(h, list);
        ASSERT_TRUE(selection.selected().boundary.has_value());
        EXPECT_EQ(selection.selected().boundary->boundaryKey, std::to_string(tc.expectedItem) + id);
        EXPECT_EQ(selection.selected().boundary->rect, (Rect{0, 30.0 * tc.expectedItem, 50, 30}));
    }
}

TEST(SelectionBoundary, UnselectedComponentsLeaveTheSelectionAlone)
{
    SelectionCubit selection;
    RenderHarness h;
    auto a = std::make_shared<TestBox>(50, 30), b = std::make_shared<TestBox>(50, 30);
    h.show(selectionColumn({a, b}));
    int notified = 0;
    auto subscription = selection.listen([&](const SelectionState &) { ++notified; });
    rebuild(h, a);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(selection.selected().boundary.has_value());
}

TEST(SelectionHits, TheDeepestComponentOfTheViewablesOwnTreeIsSelected)
{
    SelectionCubit selection;
    RenderHarness h;
    auto definition = std::make_shared<StatelessComponent>("cc-card", "Card");
    definition->updateRoot(std::make_shared<TestBox>(60, 25));
    auto instance = definition->createInstance(nullptr);
    instance->setId("instA");
    auto a = std::make_shared<TestBox>(50, 30);
    auto root = selectionColumn({a, instance});
    h.viewable.setRootComponent(root);
    h.show(root);

    ASSERT_TRUE(selectComponentAt(selection, h.viewable, 5, 10));
    EXPECT_EQ(selection.selected().component, a);
    EXPECT_EQ(selection.selected().viewable, &h.viewable);
    ASSERT_TRUE(selection.selected().boundary.has_value());
    EXPECT_EQ(selection.selected().boundary->boundaryKey, a->id());

    // Inside an instance the hit search reaches its tree; the page selects the instance.
    EXPECT_EQ(componentsAt(h.viewable, 5, 40).front().owner, instance.get());
    ASSERT_TRUE(selectComponentAt(selection, h.viewable, 5, 40));
    EXPECT_EQ(selection.selected().component, instance);

    // A miss changes nothing.
    EXPECT_FALSE(selectComponentAt(selection, h.viewable, 300, 300));
    EXPECT_EQ(selection.selected().component, instance);
}

} // namespace
} // namespace brevane
