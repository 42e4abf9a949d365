#pragma once

#include "toolkit/painting/color.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

struct BottomNavigationBarItem {
    WidgetRef icon{};
    WidgetRef activeIcon{};
    QString label{};
    // The bar's colour while this item is selected (shifting bars).
    std::optional<Color> backgroundColor{};
    QString tooltip{};
};

// fixed: every item as wide and labelled; shifting: the selected item is
// wider, alone labelled, and colours the bar with its background colour.
enum class BottomNavigationBarType { fixed, shifting };

// The classic bottom bar of a few items (at least two); a tap reports the
// item's index.
class BottomNavigationBar : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::vector<BottomNavigationBarItem> items{};
        std::function<void(int)> onTap{};
        int currentIndex = 0;
        std::optional<double> elevation{};
        // Unset: fixed for up to three items, shifting for more.
        std::optional<BottomNavigationBarType> type{};
        std::optional<Color> backgroundColor{};
        double iconSize = 24;
        std::optional<Color> selectedItemColor{};
        std::optional<Color> unselectedItemColor{};
        double selectedFontSize = 14;
        double unselectedFontSize = 12;
        std::optional<bool> showSelectedLabels{};
        std::optional<bool> showUnselectedLabels{};
    };
    explicit BottomNavigationBar(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<BottomNavigationBar>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    BottomNavigationBarType effectiveType() const;

    static constexpr double kHeight = 56;
    const Args args;
};

} // namespace brevane::toolkit
