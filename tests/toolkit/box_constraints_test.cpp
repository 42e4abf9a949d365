#include "toolkit/rendering/box_constraints.h"

#include "toolkit/toolkit_test_support.h"

using namespace brevane::toolkit;

TEST(BoxConstraints, NamedConstructors)
{
    EXPECT_EQ(BoxConstraints::tight(Size(10, 20)), BoxConstraints(10, 10, 20, 20));
    EXPECT_EQ(BoxConstraints::loose(Size(10, 20)), BoxConstraints(0, 10, 0, 20));
    EXPECT_EQ(BoxConstraints::expand(), BoxConstraints(kInfinity, kInfinity, kInfinity, kInfinity));
    EXPECT_EQ(BoxConstraints::expand(5.0), BoxConstraints(5, 5, kInfinity, kInfinity));
    EXPECT_EQ(BoxConstraints::tightFor(7.0, std::nullopt), BoxConstraints(7, 7, 0, kInfinity));
    EXPECT_EQ(BoxConstraints::tightForFinite(kInfinity, 3), BoxConstraints(0, kInfinity, 3, 3));
    EXPECT_TRUE(BoxConstraints::tight(Size(1, 1)).isTight());
    EXPECT_FALSE(BoxConstraints().hasBoundedWidth());
}

TEST(BoxConstraints, Operations)
{
    const BoxConstraints c(10, 100, 20, 200);
    // Deflate never goes below zero and keeps min <= max.
    EXPECT_EQ(c.deflate(EdgeInsets::all(15)), BoxConstraints(0, 70, 0, 170));
    EXPECT_EQ(BoxConstraints::tight(Size(10, 10)).deflate(EdgeInsets::all(20)), BoxConstraints(0, 0, 0, 0));
    EXPECT_EQ(c.loosen(), BoxConstraints(0, 100, 0, 200));
    // enforce clamps into the other constraints.
    EXPECT_EQ(BoxConstraints::tight(Size(500, 5)).enforce(c), BoxConstraints(100, 100, 20, 20));
    EXPECT_EQ(BoxConstraints().enforce(c), BoxConstraints(10, 100, 20, 200));
    EXPECT_EQ(c.tighten(50.0, std::nullopt), BoxConstraints(50, 50, 20, 200));
    EXPECT_EQ(c.tighten(500.0, 1.0), BoxConstraints(100, 100, 20, 20));
    EXPECT_EQ(c.constrain(Size(0, 1000)), Size(10, 200));
    EXPECT_EQ(c.biggest(), Size(100, 200));
    EXPECT_EQ(c.smallest(), Size(10, 20));
    EXPECT_SIZE(BoxConstraints().biggest(), kInfinity, kInfinity);
    EXPECT_TRUE(c.isSatisfiedBy(Size(10, 200)));
    EXPECT_FALSE(c.isSatisfiedBy(Size(9, 200)));
}

TEST(BoxConstraints, AspectRatioPreservingConstrain)
{
    const BoxConstraints c(0, 100, 0, 100);
    EXPECT_EQ(c.constrainSizeAndAttemptToPreserveAspectRatio(Size(200, 100)), Size(100, 50));
    EXPECT_EQ(c.constrainSizeAndAttemptToPreserveAspectRatio(Size(50, 200)), Size(25, 100));
    EXPECT_EQ(BoxConstraints::tight(Size(5, 6)).constrainSizeAndAttemptToPreserveAspectRatio(Size(1, 1)), Size(5, 6));
}

TEST(BoxConstraints, NormalizeRepairsBadInput)
{
    struct Row {
        const char *name;
        BoxConstraints input;
        BoxConstraints expected;
    };
    const double nan = std::nan("");
    const Row rows[] = {
        {"min above max", BoxConstraints(50, 10, 0, 10), BoxConstraints(50, 50, 0, 10)},
        {"negative min", BoxConstraints(-5, 10, -1, 10), BoxConstraints(0, 10, 0, 10)},
        {"nan", BoxConstraints(nan, nan, 0, 1), BoxConstraints(0, kInfinity, 0, 1)},
    };
    for (const Row &row : rows) {
        EXPECT_FALSE(row.input.isNormalized()) << row.name;
        EXPECT_EQ(row.input.normalize(), row.expected) << row.name;
        EXPECT_TRUE(row.input.normalize().isNormalized()) << row.name;
    }
    // An expand request is normalized but cannot be given to layout.
    EXPECT_TRUE(BoxConstraints::expand().isNormalized());
    EXPECT_FALSE(BoxConstraints::expand().isValidForLayout());
}
