#pragma once

#include "toolkit/material/shape_border.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

// A Material 3 card: a raised surface with rounded corners and a margin.
class Card : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<Color> color{};
        std::optional<Color> shadowColor{};
        std::optional<Color> surfaceTintColor{};
        std::optional<double> elevation{};
        std::optional<ShapeBorder> shape{};
        std::optional<EdgeInsets> margin{};
        Clip clipBehavior = Clip::none;
        WidgetRef child{};
    };
    explicit Card(Args a) : StatelessWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Card>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

// The Material 3 navigation drawer surface.
class Drawer : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<Color> backgroundColor{};
        std::optional<double> elevation{};
        std::optional<Color> shadowColor{};
        std::optional<Color> surfaceTintColor{};
        std::optional<ShapeBorder> shape{};
        std::optional<double> width{};
        WidgetRef child{};
    };
    explicit Drawer(Args a) : StatelessWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Drawer>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

// A circle showing a person's initials or picture: the child centred on
// the container colour, in the title style and icon colour of the
// foreground.
class CircleAvatar : public StatelessWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
        std::optional<Color> backgroundColor{};
        std::optional<Color> foregroundColor{};
        std::optional<double> radius{};
        std::optional<double> minRadius{};
        std::optional<double> maxRadius{};
    };
    explicit CircleAvatar(Args a) : StatelessWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<CircleAvatar>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    static constexpr double kDefaultRadius = 20.0;
    const Args args;
};

} // namespace brevane::toolkit
