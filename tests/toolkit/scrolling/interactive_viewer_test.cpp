#include "toolkit/scrolling/interactive_viewer.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brevane::toolkit;

namespace {

struct Viewer : ::testing::Test {
    // The controller outlives the tree that listens to it.
    TransformationController controller;
    InteractionTester tester;
    void pumpViewer(EdgeInsets margin = EdgeInsets::all(0), bool panEnabled = true)
    {
        tester.pumpWidget(InteractiveViewer::make({.transformationController = &controller,
                                                   .panEnabled = panEnabled,
                                                   .boundaryMargin = margin,
                                                   .child = ColoredBox::make({.color = Color(0xFF2196F3)})}));
    }
};

TEST_F(Viewer, TheWheelZoomsAboutThePointerWithinTheLimits)
{
    pumpViewer();
    const Offset pointer(200, 150);
    tester.scrollAt(pointer, Offset(0, -200 * std::log(2.0)));
    EXPECT_NEAR(controller.scale(), 2.0, 1e-9);
    const Offset scene = controller.toScene(pointer);
    EXPECT_NEAR(scene.x(), 200, 1e-9);
    EXPECT_NEAR(scene.y(), 150, 1e-9);
    tester.scrollAt(pointer, Offset(0, -1000));
    EXPECT_NEAR(controller.scale(), 2.5, 1e-9) << "maxScale";
    tester.scrollAt(pointer, Offset(0, 5000));
    EXPECT_NEAR(controller.scale(), 1.0, 1e-9) << "minScale 0.8, but the child must still cover the viewport";
}

TEST_F(Viewer, DragsPanWithinTheBoundaryAndPinchesZoom)
{
    pumpViewer();
    tester.dragFrom(Offset(400, 300), Offset(-100, 0));
    EXPECT_EQ(controller.value().dx(), 0.0) << "at scale 1 the child exactly covers the viewport";

    tester.scrollAt(Offset(0, 0), Offset(0, -200 * std::log(2.0))); // scale 2 about the corner
    tester.dragFrom(Offset(400, 300), Offset(-100, -50));
    EXPECT_NEAR(controller.value().dx(), -100, 1e-9);
    EXPECT_NEAR(controller.value().dy(), -50, 1e-9);
    tester.dragFrom(Offset(400, 300), Offset(-2000, 0));
    EXPECT_NEAR(controller.value().dx(), -800, 1e-9) << "the right edge stops at the viewport's";

    controller.setValue(QTransform());
    TestGesture a = tester.startGesture(Offset(350, 300));
    TestGesture b = tester.startGesture(Offset(450, 300));
    a.moveBy(Offset(-25, 0));
    b.moveBy(Offset(25, 0));
    EXPECT_NEAR(controller.scale(), 1.5, 1e-9);
    a.up();
    b.up();
}

TEST_F(Viewer, PanningCanBeSwitchedOff)
{
    pumpViewer(EdgeInsets::all(kInfinity), false);
    tester.dragFrom(Offset(400, 300), Offset(-100, 0));
    EXPECT_EQ(controller.value(), QTransform());
}

} // namespace
