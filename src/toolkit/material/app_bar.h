#pragma once

#include "toolkit/material/shape_border.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

class ScrollNotification;

// A widget that says how tall it would like to be (app bars and the like,
// which a Scaffold lays out at that height).
class PreferredSizeWidget {
public:
    virtual ~PreferredSizeWidget() = default;
    virtual Size preferredSize() const = 0;
};

// Gives a child a preferred size without changing its layout.
class PreferredSize : public StatelessWidget, public PreferredSizeWidget {
public:
    struct Args {
        Key key{};
        Size preferredSize{0, 0};
        WidgetRef child{};
    };
    explicit PreferredSize(Args a) : StatelessWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<PreferredSize>(std::move(a)); }
    WidgetRef build(BuildContext &) const override { return args.child; }
    Size preferredSize() const override { return args.preferredSize; }

    const Args args;
};

// Lays out a toolbar's leading widget, title and actions.
//
// Layout (the box is as large as the constraints allow):
//  1. The leading widget gets the full height and at most the full width, at
//     the start edge.
//  2. The trailing widget gets loose constraints, at the end edge, centred
//     vertically.
//  3. The middle widget gets the width left after both and the spacing on
//     each side; it starts after the leading widget and the spacing, or is
//     centred (kept clear of the leading and trailing widgets).
class RenderNavigationToolbar : public RenderBoxContainer {
public:
    QString typeName() const override { return QStringLiteral("RenderNavigationToolbar"); }
    void configure(bool hasLeading, bool hasMiddle, bool hasTrailing, bool centerMiddle, double middleSpacing,
                   TextDirection direction);
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override { defaultPaint(context, offset); }
    bool hitTestChildren(HitTestResult &result, const Offset &position) override
    {
        return defaultHitTestChildren(result, position);
    }

private:
    bool m_leading = false, m_middle = false, m_trailing = false, m_center = false;
    double m_spacing = 16;
    TextDirection m_direction = TextDirection::ltr;
};

class NavigationToolbar : public MultiChildRenderObjectWidget {
public:
    static constexpr double kMiddleSpacing = 16.0;
    struct Args {
        Key key{};
        WidgetRef leading{};
        WidgetRef middle{};
        WidgetRef trailing{};
        bool centerMiddle = true;
        double middleSpacing = kMiddleSpacing;
    };
    explicit NavigationToolbar(Args a);
    static WidgetRef make(Args a) { return std::make_shared<NavigationToolbar>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const bool hasLeading, hasMiddle, hasTrailing, centerMiddle;
    const double middleSpacing;
};

// The Material 3 top app bar: a toolbar of leading widget, title and
// actions on a Material surface, below the top padding when primary. Under
// a ScrollNotificationObserver (every Scaffold has one) it is scrolled under
// while the vertical content its notificationPredicate accepts is scrolled
// away from its start: then it takes the scrolledUnderElevation (3 by
// default) and, unless a background colour is given, surfaceContainer.
class AppBar : public StatefulWidget, public PreferredSizeWidget {
public:
    static constexpr double kToolbarHeight = 56.0;
    struct Args {
        Key key{};
        WidgetRef leading{};
        bool automaticallyImplyLeading = true;
        WidgetRef title{};
        WidgetList actions{};
        WidgetRef flexibleSpace{};
        std::optional<double> elevation{};
        std::optional<double> scrolledUnderElevation{};
        // Which scroll notifications move the bar in and out of scrolled
        // under (unset: those of the nearest scrollable).
        std::function<bool(const ScrollNotification &)> notificationPredicate{};
        std::optional<Color> shadowColor{};
        std::optional<Color> surfaceTintColor{};
        std::optional<ShapeBorder> shape{};
        std::optional<Color> backgroundColor{};
        std::optional<Color> foregroundColor{};
        bool primary = true;
        std::optional<bool> centerTitle{};
        std::optional<double> titleSpacing{};
        std::optional<double> toolbarHeight{};
        std::optional<double> leadingWidth{};
        std::optional<TextStyle> titleTextStyle{};
        std::optional<TextStyle> toolbarTextStyle{};
        bool forceMaterialTransparency = false;
        Clip clipBehavior = Clip::none;
    };
    explicit AppBar(Args a) : StatefulWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AppBar>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    // The toolbar height (the Material 3 default 64 when unset).
    Size preferredSize() const override;

    const Args args;
};

} // namespace brevane::toolkit
