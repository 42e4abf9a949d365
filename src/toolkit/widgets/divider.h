#pragma once

#include "toolkit/painting/color.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Defaults of the dividers when a value is not given: the Material 3 look
// (height or width 16, thickness 1, the outline-variant colour). The theme
// layer replaces the colour resolver so dividers follow the app's theme.
struct DividerDefaults {
    static constexpr double space = 16.0;
    static constexpr double thickness = 1.0;
    static constexpr Color color{0xFFCAC4D0};
    using ColorResolver = std::function<Color(BuildContext &)>;
    static Color resolveColor(BuildContext &context);
    static ColorResolver setColorResolver(ColorResolver resolver);
};

// A thin horizontal line with space above and below, inset by indent and endIndent.
class Divider : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<double> height{};
        std::optional<double> thickness{};
        std::optional<double> indent{};
        std::optional<double> endIndent{};
        std::optional<Color> color{};
    };
    explicit Divider(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Divider>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

// A thin vertical line with space to its sides.
class VerticalDivider : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<double> width{};
        std::optional<double> thickness{};
        std::optional<double> indent{};
        std::optional<double> endIndent{};
        std::optional<Color> color{};
    };
    explicit VerticalDivider(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<VerticalDivider>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

// A box with a crossed outline standing in for a widget not built yet;
// 400 by 400 where it is unbounded.
class Placeholder : public StatelessWidget {
public:
    struct Args {
        Key key{};
        Color color = Color(0xFF455A64);
        double strokeWidth = 2.0;
        double fallbackWidth = 400.0;
        double fallbackHeight = 400.0;
        WidgetRef child{};
    };
    explicit Placeholder(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Placeholder>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit
