#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/overlay/composited_transform.h"
#include "toolkit/overlay/overlay.h"
#include "toolkit/overlay/popup_layout.h"
#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/scrolling/single_child_scroll_view.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/widgets/stack.h"

using namespace brevane::toolkit;

namespace {

const Key kTarget = Key::value("target");
const Key kFollower = Key::value("follower");

// A 40 x 20 target at `position` in a page, and an overlay entry with a
// 30 x 10 follower hung below the target's bottom right corner.
WidgetRef followerPage(const LayerLinkRef &link, Offset position, int *taps = nullptr, bool showWhenUnlinked = false,
                       bool withTarget = true, OverlayEntryRef *pageEntry = nullptr, const Offset *moving = nullptr)
{
    static int generation = 0;
    WidgetRef target = withTarget ? CompositedTransformTarget::make({.link = link, .child = SizedBox::make({.key = kTarget, .width = 40, .height = 20})})
                                  : SizedBox::shrink();
    auto page = OverlayEntry::make({.builder = [=](BuildContext &) {
        const Offset at = moving ? *moving : position;
        return Stack::make({.children = {Positioned::make({.left = at.x(), .top = at.y(), .child = target})}});
    }});
    if (pageEntry)
        *pageEntry = page;
    auto popup = OverlayEntry::make({.builder = [=](BuildContext &) {
        return Align::make({.alignment = Alignment::topLeft, .child = CompositedTransformFollower::make({
            .link = link,
            .showWhenUnlinked = showWhenUnlinked,
            .offset = Offset(0, 4),
            .targetAnchor = Alignment::bottomRight,
            .followerAnchor = Alignment::topRight,
            .child = GestureDetector::make({.onTap = [taps] { if (taps) ++*taps; },
                                            .child = ColoredBox::make({.key = kFollower, .color = Color(0xFF0000FF),
                                                                       .child = SizedBox::make({.width = 30, .height = 10})})}),
        })});
    }});
    return Directionality::make({.child = Overlay::make({.key = Key::value(++generation), .initialEntries = {page, popup}})});
}

TEST(CompositedTransform, FollowerStaysOnItsTargetAsTheTargetMoves)
{
    InteractionTester tester;
    auto link = LayerLink::make();
    int taps = 0;
    Offset position(100, 50);
    OverlayEntryRef page;
    tester.pumpWidget(followerPage(link, position, &taps, false, true, &page, &position));
    // Top right of the follower on the bottom right of the target, 4 below.
    EXPECT_EQ(tester.rectOf(tester.findByKey(kFollower)), Rect(110, 74, 30, 10));
    tester.tapAt(Offset(125, 79));
    EXPECT_EQ(taps, 1) << "hit tests follow the target too";
    tester.tapAt(Offset(15, 5)); // where the follower is laid out
    EXPECT_EQ(taps, 1);

    position = Offset(300, 200);
    page->markNeedsBuild();
    tester.pump();
    EXPECT_EQ(tester.rectOf(tester.findByKey(kFollower)), Rect(310, 224, 30, 10));
    const QImage shot = tester.renderImage();
    EXPECT_EQ(pixelAt(shot, 325, 229), QColor(0, 0, 255));
    EXPECT_NE(pixelAt(shot, 125, 79), QColor(0, 0, 255));
    EXPECT_FALSE(tester.hasErrors());
}

TEST(CompositedTransform, FollowerTracksATargetThatScrolls)
{
    InteractionTester tester;
    auto link = LayerLink::make();
    ScrollController controller;
    auto page = OverlayEntry::make({.builder = [&](BuildContext &) {
        return SingleChildScrollView::make({.controller = &controller, .child = Column::make({.children = {
            SizedBox::make({.height = 300}),
            CompositedTransformTarget::make({.link = link, .child = SizedBox::make({.key = kTarget, .width = 40, .height = 20})}),
            SizedBox::make({.height = 1000}),
        }})});
    }});
    auto popup = OverlayEntry::make({.builder = [&](BuildContext &) {
        return Align::make({.alignment = Alignment::topLeft, .child = CompositedTransformFollower::make({
            .link = link, .targetAnchor = Alignment::bottomLeft,
            .child = SizedBox::make({.key = kFollower, .width = 10, .height = 10})})});
    }});
    tester.pumpWidget(Directionality::make({.child = Overlay::make({.initialEntries = {page, popup}})}));
    const double left = tester.rectOf(tester.findByKey(kTarget)).left();
    EXPECT_EQ(tester.rectOf(tester.findByKey(kFollower)), Rect(left, 320, 10, 10));
    controller.jumpTo(100);
    tester.pump();
    EXPECT_EQ(tester.rectOf(tester.findByKey(kFollower)), Rect(left, 220, 10, 10));
}

TEST(CompositedTransform, UnlinkedFollowersHideOrStayInPlaceAndLinksTakeOneTarget)
{
    InteractionTester tester;
    auto link = LayerLink::make();
    int taps = 0;
    tester.pumpWidget(followerPage(link, Offset(100, 50), &taps, false, false));
    EXPECT_EQ(tester.renderImage().pixelColor(15, 5), QColor(Qt::white)) << "hidden without a target";
    tester.tapAt(Offset(15, 5));
    EXPECT_EQ(taps, 0);

    tester.pumpWidget(followerPage(link, Offset(100, 50), &taps, true, false));
    EXPECT_EQ(tester.renderImage().pixelColor(15, 5), QColor(0, 0, 255)) << "shown where laid out";
    tester.tapAt(Offset(15, 5));
    EXPECT_EQ(taps, 1);

    // A second target on the same link is reported; the first keeps it.
    tester.pumpWidget(Directionality::make({.child = Row::make({.children = {
        CompositedTransformTarget::make({.link = link, .child = SizedBox::make({.key = kTarget, .width = 10, .height = 10})}),
        CompositedTransformTarget::make({.link = link, .child = SizedBox::make({.width = 10, .height = 10})}),
    }})}));
    EXPECT_EQ(tester.takeErrors().size(), 1u);
    EXPECT_EQ(link->leader(), WidgetTester::renderBoxOf(tester.findByKey(kTarget))->parent());
    tester.pumpWidget(SizedBox::shrink());
    EXPECT_EQ(link->leader(), nullptr);
}

TEST(PopupPlacement, FlipsToTheSideWithRoomAndStaysInBounds)
{
    const Rect bounds(0, 0, 400, 300);
    struct Case {
        const char *name;
        Rect anchor;
        Size child;
        PopupSide side;
        TextDirection direction;
        Offset expected;
    };
    const Case cases[] = {
        {"below with room", Rect(50, 50, 100, 20), Size(120, 100), PopupSide::below, TextDirection::ltr, Offset(50, 70)},
        {"below flips above", Rect(50, 250, 100, 20), Size(120, 100), PopupSide::below, TextDirection::ltr, Offset(50, 150)},
        {"above flips below", Rect(50, 40, 100, 20), Size(120, 100), PopupSide::above, TextDirection::ltr, Offset(50, 60)},
        {"no room either way stays and slides", Rect(50, 140, 100, 20), Size(120, 200), PopupSide::below,
         TextDirection::ltr, Offset(50, 100)},
        {"slides left off the right edge", Rect(350, 50, 40, 20), Size(120, 100), PopupSide::below,
         TextDirection::ltr, Offset(280, 70)},
        {"right to left aligns end edges", Rect(200, 50, 100, 20), Size(120, 100), PopupSide::below,
         TextDirection::rtl, Offset(180, 70)},
        {"submenu to the end", Rect(50, 50, 100, 20), Size(120, 100), PopupSide::end, TextDirection::ltr, Offset(150, 50)},
        {"submenu flips to the start", Rect(250, 50, 100, 20), Size(120, 100), PopupSide::end, TextDirection::ltr,
         Offset(130, 50)},
        {"too big is pinned to the start", Rect(0, 0, 10, 10), Size(500, 400), PopupSide::below, TextDirection::ltr,
         Offset(0, 0)},
    };
    for (const Case &c : cases) {
        PopupPlacement p{.anchor = c.anchor, .childSize = c.child, .bounds = bounds, .side = c.side,
                         .textDirection = c.direction};
        EXPECT_EQ(p.position(), c.expected) << c.name;
    }
    PopupPlacement padded{.anchor = Rect(350, 50, 40, 20), .childSize = Size(120, 100), .bounds = bounds,
                          .padding = EdgeInsets::all(8)};
    EXPECT_EQ(padded.position(), Offset(272, 70));
}

TEST(PopupPlacement, PositionDependentBoxPrefersItsSideUnlessOnlyTheOtherFits)
{
    const Size size(800, 600), child(100, 40);
    EXPECT_EQ(positionDependentBox(size, child, Offset(400, 300), true, 24), Offset(350, 324));
    EXPECT_EQ(positionDependentBox(size, child, Offset(400, 300), false, 24), Offset(350, 236));
    EXPECT_EQ(positionDependentBox(size, child, Offset(400, 580), true, 24), Offset(350, 516)) << "flips above";
    EXPECT_EQ(positionDependentBox(size, child, Offset(5, 20), false, 24), Offset(10, 44)) << "flips below, margin";
    EXPECT_EQ(positionDependentBox(Size(110, 600), child, Offset(5, 300), true, 24), Offset(5, 324)) << "centred";
}

TEST(CustomSingleChildLayout, DelegatePlacesTheChildAfterItsSizeIsKnown)
{
    struct Corner : SingleChildLayoutDelegate {
        BoxConstraints getConstraintsForChild(const BoxConstraints &c) const override { return c.loosen(); }
        Offset getPositionForChild(const Size &size, const Size &child) const override
        {
            return Offset(size.width() - child.width(), size.height() - child.height());
        }
    };
    WidgetTester tester;
    tester.pumpWidget(CustomSingleChildLayout::make({.delegate = std::make_shared<Corner>(),
                                                     .child = SizedBox::make({.key = kTarget, .width = 50, .height = 30})}));
    EXPECT_EQ(tester.rectOf(tester.findByKey(kTarget)), Rect(750, 570, 50, 30));
}

} // namespace
