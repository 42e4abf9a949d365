#pragma once

#include "toolkit/painting/edge_insets.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <chrono>
#include <optional>

namespace brevane::toolkit {

enum class TooltipTriggerMode { manual, tap, longPress };

// Where a box of `childSize` goes near `target` (a point in a space of
// `size`): `verticalOffset` below it when preferred and it fits (else above),
// centred horizontally but kept `margin` inside the edges.
Offset positionDependentBox(const Size &size, const Size &childSize, const Offset &target, double verticalOffset,
                            bool preferBelow, double margin = 10.0);

// A label shown in the overlay near its child: after `waitDuration` of the
// mouse over the child (until `exitDuration` after it leaves), or on a long
// press (or tap, by triggerMode) for `showDuration`. It fades in over 150 ms
// and out over 75 ms, sits `verticalOffset` (24) below the child's centre or
// above it when there is no room, and only one tooltip shows at a time.
// Desktop look: at least 24 high, padding 8 x 4, 12 px text in white on
// grey 700 at 90% (black on white in dark themes), corner radius 4.
class Tooltip : public StatefulWidget {
public:
    struct Args {
        Key key{};
        QString message{};
        std::optional<double> height{};
        std::optional<EdgeInsets> padding{};
        std::optional<EdgeInsets> margin{};
        std::optional<double> verticalOffset{};
        std::optional<bool> preferBelow{};
        std::optional<Color> color{};
        std::optional<TextStyle> textStyle{};
        std::optional<Duration> waitDuration{};
        std::optional<Duration> showDuration{};
        std::optional<Duration> exitDuration{};
        bool enableTapToDismiss = true;
        std::optional<TooltipTriggerMode> triggerMode{};
        std::function<void()> onTriggered{};
        WidgetRef child{};
    };
    explicit Tooltip(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Tooltip>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    // Hides every tooltip that shows; true when one did.
    static bool dismissAllToolTips();

    static constexpr std::chrono::milliseconds kFadeInDuration{150};
    static constexpr std::chrono::milliseconds kFadeOutDuration{75};
    static constexpr std::chrono::milliseconds kDefaultShowDuration{1500};
    static constexpr std::chrono::milliseconds kDefaultExitDuration{100};
    static constexpr double kDefaultVerticalOffset = 24.0;
    const Args args;
};

class TooltipState;

} // namespace brevane::toolkit
