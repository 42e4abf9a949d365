#pragma once

#include "toolkit/navigation/route_future.h"
#include "toolkit/painting/color.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

// What a refresh indicator is doing.
enum class RefreshIndicatorMode { none, drag, armed, snap, refresh, done, canceled };

// Pull-to-refresh over a vertical scrollable: pulling down past its start
// shows a spinner that follows the pull; released after a sixth of the
// scrollable's height it settles at `displacement` below the top, calls
// onRefresh and spins until the returned future completes, then shrinks
// away. A shorter pull slides back without refreshing.
class RefreshIndicator : public StatefulWidget {
public:
    struct Args {
        Key key{};
        std::function<RouteFuture()> onRefresh{};
        double displacement = 40.0;
        double edgeOffset = 0.0;
        std::optional<Color> color{};
        std::optional<Color> backgroundColor{};
        double strokeWidth = 2.5;
        WidgetRef child{};
    };
    explicit RefreshIndicator(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<RefreshIndicator>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    // The fraction of the scrollable's height a pull must reach (0.25 / 1.5).
    static constexpr double kArmFraction = 0.25 / 1.5;
    static constexpr double kIndicatorSize = 40.0;
    const Args args;
};

} // namespace brevane::toolkit
