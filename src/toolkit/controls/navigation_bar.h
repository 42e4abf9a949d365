#pragma once

#include "toolkit/animation/animation.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/material/shape_border.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <chrono>
#include <functional>
#include <optional>

namespace brevane::toolkit {

// The pill behind the selected destination of a NavigationBar or
// NavigationRail: it grows out from its centre and fades in as
// `animation` goes from 0 to 1.
class NavigationIndicator : public StatelessWidget {
public:
    struct Args {
        Key key{};
        AnimationRef animation{};
        std::optional<Color> color{};
        double width = 64;
        double height = 32;
        std::optional<ShapeBorder> shape{};
    };
    explicit NavigationIndicator(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<NavigationIndicator>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

// One destination of a NavigationBar.
class NavigationDestination : public StatelessWidget {
public:
    struct Args {
        Key key{};
        WidgetRef icon{};
        WidgetRef selectedIcon{};
        QString label{};
        QString tooltip{};
        bool enabled = true;
    };
    explicit NavigationDestination(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static std::shared_ptr<NavigationDestination> make(Args a) { return std::make_shared<NavigationDestination>(std::move(a)); }
    // Shown by the bar, which wraps it with what it needs; alone it shows the icon.
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

enum class NavigationDestinationLabelBehavior { alwaysShow, alwaysHide, onlyShowSelected };

// The Material 3 bottom navigation bar: destinations side by side, the
// selected one's icon on an animated indicator; a tap reports its index.
class NavigationBar : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::vector<std::shared_ptr<const NavigationDestination>> destinations{};
        int selectedIndex = 0;
        std::function<void(int)> onDestinationSelected{};
        std::optional<Color> backgroundColor{};
        std::optional<double> elevation{};
        std::optional<Color> shadowColor{};
        std::optional<Color> surfaceTintColor{};
        std::optional<Color> indicatorColor{};
        std::optional<ShapeBorder> indicatorShape{};
        std::optional<double> height{};
        NavigationDestinationLabelBehavior labelBehavior = NavigationDestinationLabelBehavior::alwaysShow;
        Duration animationDuration = std::chrono::milliseconds(500);
    };
    explicit NavigationBar(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<NavigationBar>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

// An icon whose indicator animates in when `selected` turns on and out when
// it turns off (shared by the bar and the rail).
class AnimatedSelection : public StatefulWidget {
public:
    using Builder = std::function<WidgetRef(BuildContext &, const AnimationRef &)>;
    struct Args {
        Key key{};
        bool selected = false;
        Duration duration = std::chrono::milliseconds(500);
        Builder builder{};
    };
    explicit AnimatedSelection(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AnimatedSelection>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit
