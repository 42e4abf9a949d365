#include "components/rendering/preview_error_boundary.h"

#include "common/app_exception.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/error_widget.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using toolkit::FrameworkError;
using toolkit::FrameworkErrorDetails;
using toolkit::WidgetRef;

class Failing : public toolkit::StatelessWidget {
public:
    WidgetRef build(toolkit::BuildContext &) const override { throw AppException("boom in build"); }
};

class Marker : public toolkit::StatelessWidget {
public:
    explicit Marker(std::string from) : from(std::move(from)) {}
    WidgetRef build(toolkit::BuildContext &) const override { return toolkit::SizedBox::make({.width = 7, .height = 7}); }
    const std::string from;
};

struct Recorded {
    std::string message;
    std::vector<std::pair<std::string, std::string>> context;
};

class PreviewErrorBoundaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PersistentSubtreeErrorBoundary::resetReportedSignaturesForTesting();
        savedRecorder = PersistentSubtreeErrorBoundary::recordHook();
        PersistentSubtreeErrorBoundary::recordHook() = [this](std::exception_ptr error, const std::string &reason,
                                                              const auto &context) {
            EXPECT_EQ(reason, "Vyk preview render error (suppressed by boundary)");
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                recorded.push_back({e.what(), context});
            }
        };
    }
    void TearDown() override
    {
        tester.pumpWidget(toolkit::SizedBox::make({}));
        PersistentSubtreeErrorBoundary::recordHook() = savedRecorder;
        PersistentSubtreeErrorBoundary::resetReportedSignaturesForTesting();
    }

    WidgetRef boundary(WidgetRef child, std::string name, std::vector<std::string> *heard = nullptr)
    {
        PersistentSubtreeErrorBoundary::Args args{
            .child = std::move(child),
            .fallbackBuilder = [name](const FrameworkErrorDetails &) -> WidgetRef { return std::make_shared<Marker>(name); },
        };
        if (heard)
            args.onConstraintError = [heard](const std::string &m) { heard->push_back(m); };
        return PersistentSubtreeErrorBoundary::make(std::move(args));
    }

    std::string shownFallback()
    {
        auto *e = tester.findElement<Marker>();
        return e ? static_cast<const Marker &>(e->widget()).from : std::string();
    }

    toolkit::WidgetTester tester;
    PersistentSubtreeErrorBoundary::Recorder savedRecorder;
    std::vector<Recorded> recorded;
};

TEST_F(PreviewErrorBoundaryTest, NewestBoundaryShowsTheFallbackAndHooksComeBack)
{
    const auto builderBefore = toolkit::ErrorWidget::builder().target_type().hash_code();
    // The failing widget lies inside the outer boundary only and builds after
    // the inner one mounted: the newest (inner) boundary's fallback is shown.
    tester.pumpWidget(boundary(toolkit::Column::make({.children = {boundary(toolkit::SizedBox::make({}), "inner"),
                                                                     std::make_shared<Failing>()}}),
                               "outer"));
    EXPECT_EQ(PersistentSubtreeErrorBoundary::activeCount(), 2u);
    EXPECT_EQ(shownFallback(), "inner");
    EXPECT_FALSE(tester.hasErrors());  // suppressed, not passed on
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].message, "boom in build");
    EXPECT_EQ(recorded[0].context,
              (std::vector<std::pair<std::string, std::string>>{
                  {"library", "widgets library"}, {"renderingConstraintError", "false"}, {"activePreviewBoundaries", "2"}}));

    // Disposing the last boundary restores the tester's handler and the
    // default error view.
    tester.pumpWidget(toolkit::SizedBox::make({}));
    EXPECT_EQ(PersistentSubtreeErrorBoundary::activeCount(), 0u);
    EXPECT_EQ(toolkit::ErrorWidget::builder().target_type().hash_code(), builderBefore);
    FrameworkError::report({"after", "widgets library", {}});
    EXPECT_EQ(tester.takeErrors().size(), 1u);
}

TEST_F(PreviewErrorBoundaryTest, ReportsAreFilteredByLibraryAndConstraintMessages)
{
    std::vector<std::string> outerHeard, innerHeard;
    tester.pumpWidget(boundary(boundary(toolkit::SizedBox::make({}), "inner", &innerHeard), "outer", &outerHeard));
    struct Case {
        const char *library;
        const char *message;
        bool passedOn, reported, heard;
    };
    const Case cases[] = {
        {"gesture library", "tap failed", true, false, false},
        {"rendering library", "A RenderFlex overflowed by 12 pixels on the right.", false, true, false},
        {"rendering library", "RenderBox was not laid out: RenderPadding#1", false, true, true},
        {"widgets library", "Vertical viewport was given unbounded height.", false, true, true},
    };
    for (const Case &c : cases) {
        recorded.clear();
        innerHeard.clear();
        FrameworkError::report({QString::fromUtf8(c.message), QString::fromUtf8(c.library), {}});
        EXPECT_EQ(tester.takeErrors().size(), c.passedOn ? 1u : 0u) << c.message;
        EXPECT_EQ(recorded.size(), c.reported ? 1u : 0u) << c.message;
        EXPECT_EQ(innerHeard.size(), c.heard ? 1u : 0u) << c.message;
        if (c.reported) {
            EXPECT_EQ(recorded[0].context[1].second, c.heard ? "true" : "false") << c.message;
        }
    }
    EXPECT_TRUE(outerHeard.empty());  // only the newest listener hears
}

TEST_F(PreviewErrorBoundaryTest, EachSignatureIsReportedOnceUpToFifty)
{
    tester.pumpWidget(boundary(toolkit::SizedBox::make({}), "only"));
    for (int i = 0; i < 3; ++i)
        FrameworkError::report({"same message", "rendering library", {}});
    EXPECT_EQ(recorded.size(), 1u);
    const std::string prefix(240, 'x');
    FrameworkError::report({QString::fromStdString(prefix + "a"), "rendering library", {}});
    FrameworkError::report({QString::fromStdString(prefix + "b"), "rendering library", {}});
    EXPECT_EQ(recorded.size(), 2u);
    for (int i = 0; recorded.size() < 60 && i < 60; ++i)
        FrameworkError::report({QString("distinct %1").arg(i), "rendering library", {}});
    EXPECT_EQ(recorded.size(), PersistentSubtreeErrorBoundary::kMaxReportedSignatures);
    EXPECT_EQ(PersistentSubtreeErrorBoundary::reportedSignatureCount(), 50u);
}

TEST_F(PreviewErrorBoundaryTest, FailingFallbackGivesAnEmptyView)
{
    tester.pumpWidget(toolkit::Align::make({.child = PersistentSubtreeErrorBoundary::make(
        {.child = std::make_shared<Failing>(),
         .fallbackBuilder = [](const FrameworkErrorDetails &) -> WidgetRef { throw AppException("fallback broke"); }})}));
    EXPECT_FALSE(tester.hasErrors());
    EXPECT_EQ(tester.findElement<toolkit::ErrorWidget>(), nullptr);
    auto *failing = tester.findElement<Failing>();
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(tester.sizeOf(failing), toolkit::Size(0, 0));
}

} // namespace
} // namespace brevane
