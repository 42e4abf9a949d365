#include "parameter/parameters.h"
#include "parameter/standard/loading_indicator.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/widgets/basic.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace brevane {
namespace {

// Function-local: in a unity batch a namespace-level directive would reach
// the files after this one.
QImage frame(IndicatorStyle style, double phase)
{
    using namespace toolkit;
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Canvas canvas(&painter);
    paintLoadingIndicator(canvas, Size(60, 60), style, phase, {Color(0xFF2C44AB), Color(0xFF607D8B)});
    painter.end();
    return image;
}

int paintedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(LoadingIndicator, StylesFollowTheChoiceOrder)
{
    const auto &names = loadingIndicatorStyles();
    ASSERT_EQ(names.size(), 34u);
    auto choice = std::dynamic_pointer_cast<ChoiceValueParameter>(Parameters::indicatorTypeParameter());
    ASSERT_TRUE(choice);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(choice->options[i].first, names[i]);
        EXPECT_EQ(indicatorStyleFromName(names[i]), IndicatorStyle(i));
    }
    EXPECT_FALSE(indicatorStyleFromName("spinner"));
    EXPECT_FALSE(indicatorStyleFromName(""));
}

TEST(LoadingIndicator, EveryStylePaintsAndMoves)
{
    for (size_t i = 0; i < loadingIndicatorStyles().size(); ++i) {
        const auto style = IndicatorStyle(i);
        SCOPED_TRACE(loadingIndicatorStyles()[i]);
        const QImage a = frame(style, 0.1);
        const QImage b = frame(style, 0.35);
        EXPECT_GT(paintedPixels(a) + paintedPixels(b), 0);
        EXPECT_TRUE(a != b) << "the frames of two phases are the same";
        EXPECT_GT(indicatorPeriod(style).count(), 0);
    }
}

TEST(LoadingIndicator, DegenerateBoxesPaintNothing)
{
    using namespace toolkit;
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Canvas canvas(&painter);
    for (const Size &size : {Size(0, 0), Size(-5, 10), Size(kInfinity, kInfinity)})
        paintLoadingIndicator(canvas, size, IndicatorStyle::ballPulse, 0.5, {});
    painter.end();
    EXPECT_EQ(paintedPixels(image), 0);
}

TEST(LoadingIndicator, WidgetRunsOnTheFrameClock)
{
    using namespace toolkit;
    InteractionTester tester(Size(60, 60));
    tester.pumpWidget(Center::make({.child = SizedBox::make({.width = 60.0,
                                                             .height = 60.0,
                                                             .child = LoadingIndicator::make(
                                                                 {.style = IndicatorStyle::ballClipRotate})})}));
    tester.pump(std::chrono::milliseconds(16)); // the ticker starts on the next frame
    const QImage first = tester.renderImage(Qt::transparent);
    tester.pump(std::chrono::milliseconds(200));
    const QImage later = tester.renderImage(Qt::transparent);
    EXPECT_TRUE(first != later);
    EXPECT_GT(paintedPixels(later), 0);
    EXPECT_TRUE(tester.findElement<LoadingIndicator>());

    // A paused indicator stands still.
    tester.pumpWidget(Center::make({.child = SizedBox::make(
                                        {.width = 60.0,
                                         .height = 60.0,
                                         .child = LoadingIndicator::make(
                                             {.style = IndicatorStyle::ballClipRotate, .pause = true})})}));
    tester.pump(std::chrono::milliseconds(16));
    const QImage paused = tester.renderImage(Qt::transparent);
    tester.pump(std::chrono::milliseconds(200));
    EXPECT_TRUE(paused == tester.renderImage(Qt::transparent));
}

TEST(LoadingIndicator, ClueIsASixtyPointBoxWithTheRunningStyle)
{
    using namespace toolkit;
    InteractionTester tester(Size(100, 100));
    tester.pumpWidget(Center::make({.child = loadingIndicatorClue("pacman")}));
    auto *indicator = tester.findElement<LoadingIndicator>();
    ASSERT_TRUE(indicator);
    EXPECT_EQ(tester.sizeOf(indicator), Size(60, 60));
    EXPECT_EQ(static_cast<const LoadingIndicator &>(indicator->widget()).args.style, IndicatorStyle::pacman);

    tester.pumpWidget(Center::make({.child = loadingIndicatorClue("unknown")}));
    EXPECT_FALSE(tester.findElement<LoadingIndicator>());
}

} // namespace
} // namespace brevane
