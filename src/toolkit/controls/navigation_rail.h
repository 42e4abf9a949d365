#pragma once

#include "toolkit/material/shape_border.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/widgets/framework.h"

#include <chrono>
#include <functional>
#include <optional>

namespace brevane::toolkit {

// One destination of a NavigationRail.
struct NavigationRailDestination {
    WidgetRef icon{};
    WidgetRef selectedIcon{};
    WidgetRef label{};
    std::optional<EdgeInsets> padding{};
    bool disabled = false;
};

enum class NavigationRailLabelType { none, selected, all };

// The Material 3 side rail: destinations in a column (placed by
// `groupAlignment`, -1 top to 1 bottom) between an optional leading and
// trailing widget; the selected one's icon on an animated indicator.
class NavigationRail : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::vector<NavigationRailDestination> destinations{};
        std::optional<int> selectedIndex{};
        std::function<void(int)> onDestinationSelected{};
        WidgetRef leading{};
        WidgetRef trailing{};
        std::optional<Color> backgroundColor{};
        std::optional<double> elevation{};
        NavigationRailLabelType labelType = NavigationRailLabelType::none;
        double groupAlignment = -1.0;
        std::optional<Color> indicatorColor{};
        std::optional<ShapeBorder> indicatorShape{};
        bool useIndicator = true;
        double minWidth = 80;
        Duration animationDuration = std::chrono::milliseconds(500);
    };
    explicit NavigationRail(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<NavigationRail>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit
