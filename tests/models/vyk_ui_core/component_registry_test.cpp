#include "models/vyk_ui_core/test_kinds.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

// A component that goes leaves no entry behind: a dead entry kept the
// component's whole storage allocated until its id was taken again.
TEST(ComponentRegistry, DestroyedComponentsLeaveNoEntry)
{
    std::weak_ptr<Component> gone;
    {
        auto text = make("Text");
        text->setId("registry-gone");
        gone = text;
        ASSERT_EQ(componentMap().count("registry-gone"), 1u);
    }
    EXPECT_EQ(componentMap().count("registry-gone"), 0u);
    EXPECT_EQ(componentById("registry-gone"), nullptr);

    // An id another live component took stays with that component.
    auto holder = make("Icon");
    {
        auto former = make("Text");
        former->setId("registry-shared");
        holder->setId("registry-shared");
    }
    EXPECT_EQ(componentById("registry-shared"), holder);

    // A linked copy sharing its source's id leaves the source registered.
    {
        auto copy = holder->clone(nullptr, false, true);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->id(), holder->id());
    }
    EXPECT_EQ(componentById("registry-shared"), holder);
}

} // namespace
} // namespace brevane
