#pragma once

#include "toolkit/painting/basic_types.h"
#include "toolkit/painting/color.h"
#include "toolkit/widgets/framework.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::toolkit {
class Canvas;
} // namespace brevane::toolkit

namespace brevane {

// The animated loading-indicator styles, in the order the indicator choice
// offers them.
enum class IndicatorStyle {
    ballPulse, ballGridPulse, ballClipRotate, squareSpin, ballClipRotatePulse, ballClipRotateMultiple,
    ballPulseRise, ballRotate, cubeTransition, ballZigZag, ballZigZagDeflect, ballTrianglePath,
    ballTrianglePathColored, ballTrianglePathColoredFilled, ballScale, lineScale, lineScaleParty,
    ballScaleMultiple, ballPulseSync, ballBeat, lineScalePulseOut, lineScalePulseOutRapid, ballScaleRipple,
    ballScaleRippleMultiple, ballSpinFadeLoader, lineSpinFadeLoader, triangleSkewSpin, pacman, ballGridBeat,
    semiCircleSpin, ballRotateChase, orbit, audioEqualizer, circleStrokeSpin,
};

// The style names, index = the style's position.
const std::vector<std::string> &loadingIndicatorStyles();
std::optional<IndicatorStyle> indicatorStyleFromName(std::string_view name);
// How long one turn of the style's animation takes.
std::chrono::milliseconds indicatorPeriod(IndicatorStyle style);

// Paints one frame of a style at `phase` (0 to 1 through its period) into
// the box of `size`; colours are used in turn, the first for one-colour styles.
void paintLoadingIndicator(toolkit::Canvas &canvas, const toolkit::Size &size, IndicatorStyle style, double phase,
                           const std::vector<toolkit::Color> &colors, double strokeWidth = 2);

// The picker's view of a style name: a 60 by 60 box with the running
// indicator in the editor's theme colour and blue-grey; an empty box for an
// unknown name.
toolkit::WidgetRef loadingIndicatorClue(const std::string &name);

// A running loading indicator that fills the box it is given.
class LoadingIndicator : public toolkit::StatefulWidget {
public:
    struct Args {
        toolkit::Key key{};
        IndicatorStyle style = IndicatorStyle::ballBeat;
        // Empty: the theme's primary colour.
        std::vector<toolkit::Color> colors{};
        double strokeWidth = 2;
        bool pause = false;
    };
    explicit LoadingIndicator(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<LoadingIndicator>(std::move(a)); }
    QString typeName() const override { return QStringLiteral("LoadingIndicator"); }
    std::unique_ptr<toolkit::State> createState() const override;
    const Args args;
};

} // namespace brevane
