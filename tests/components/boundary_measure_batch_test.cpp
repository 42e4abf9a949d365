#include "components/render_fixture.h"

#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

// Puts its inner component under a second coordinate root, 30 down.
class SecondRoot : public Component {
public:
    SecondRoot(Viewable *root, ComponentPtr inner) : Component("SecondRoot", {}), root(root), inner(std::move(inner)) {}
    toolkit::WidgetRef create(toolkit::Element &context) override
    {
        return toolkit::Padding::make(
            {.padding = toolkit::EdgeInsets::only(0, 30),
             .child = toolkit::Align::make(
                 {.key = boundaryRootKey(root->viewableId()),
                  .alignment = toolkit::Alignment::topLeft,
                  .child = BoundaryCoordinateRootProvider::make({.root = root, .child = inner->build(context)})})});
    }
    Viewable *root;
    ComponentPtr inner;
};

TEST(BoundaryMeasureBatch, EachRootKeepsItsOwnBoxWithinOneFrame)
{
    RenderHarness h;
    RenderViewable other("page-2");
    auto before = std::make_shared<TestBox>(50, 30), inside = std::make_shared<TestBox>(40, 20),
         after = std::make_shared<TestBox>(10, 10);
    auto second = std::make_shared<SecondRoot>(&other, inside);
    auto column = std::dynamic_pointer_cast<MultiHolder>(createCatalogueComponent("Column"));
    for (size_t i = 0; i < 3; ++i)
        dynamic_cast<ChoiceValueParameter &>(*column->parameters.at(i)).selectedKey = i == 2 ? "min" : "start";
    column->addChild(before);
    column->addChild(second);
    column->addChild(after);
    // A later frame measures its own layout.
    for (int frame = 0; frame < 2; ++frame) {
        before->width = 50 + 5 * frame;
        h.show(column);
        ASSERT_NE(h.boundary(inside->id()), nullptr);
        EXPECT_EQ(h.boundary(before->id())->rect, (Rect{0, 0, before->width, 30}));
        EXPECT_EQ(h.boundary(inside->id())->rect, (Rect{0, 0, 40, 20}));
        EXPECT_EQ(h.boundary(inside->id())->root, &other);
        EXPECT_EQ(h.boundary(after->id())->rect, (Rect{0, 80, 10, 10}));
    }
}

} // namespace
} // namespace brevane
