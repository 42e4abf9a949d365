#include "models/vyk_ui_core/test_kinds.h"

#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

TEST(Viewable, UpdateRootLinksAndCounts)
{
    TestViewable page("order details");
    EXPECT_EQ(page.getClassName(), "OrderDetails");
    EXPECT_EQ(page.getVariableName(), "orderDetails");
    auto first = make("Column");
    page.updateRoot(first);
    EXPECT_EQ(first->parentViewable(), &page);
    EXPECT_EQ(page.dragGeometryRevision, 1);
    page.updateRoot(nullptr);
    EXPECT_FALSE(page.rootComponent());
    EXPECT_FALSE(first->hasParent());
    EXPECT_EQ(page.dragGeometryRevision, 2);
    page.clearBoundaries();
    EXPECT_EQ(page.dragGeometryRevision, 3);
}

TEST(Viewable, RootLinkIsClearedWhenTheOwnerGoes)
{
    auto root = make("Column");
    {
        TestViewable page;
        page.updateRoot(root);
    }
    EXPECT_FALSE(root->hasParent());
    EXPECT_EQ(root->ancestor(), nullptr);
}

TEST(Viewable, CustomComponentGivesEachInstanceAConnectedCopy)
{
    auto custom = std::make_shared<StatefulComponent>("cc-view", "Price Tag");
    auto a = custom->createInstance(nullptr);
    auto b = custom->createInstance(nullptr);
    auto root = make<Holder>("Container");
    root->updateChild(make("Text"));
    custom->updateRoot(root);
    EXPECT_EQ(root->parentViewable(), custom.get());
    for (const auto &instance : {a, b}) {
        ASSERT_TRUE(instance->rootComponent());
        EXPECT_NE(instance->rootComponent(), root);
        EXPECT_EQ(instance->rootComponent()->cloneOf.lock(), root);
        EXPECT_EQ(instance->rootComponent()->id(), root->id());
    }
    EXPECT_NE(a->rootComponent(), b->rootComponent());
    EXPECT_EQ(root->clones.size(), 2u);
    custom->updateRoot(nullptr);
    EXPECT_FALSE(a->rootComponent());
    EXPECT_FALSE(b->rootComponent());
}

} // namespace
} // namespace brevane
