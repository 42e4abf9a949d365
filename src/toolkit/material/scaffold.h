#pragma once

#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/framework.h"

#include <optional>
#include <vector>

namespace brevane::toolkit {

enum class ScaffoldSlot { body, appBar, bottomSheet, bottomNavigationBar, floatingActionButton, drawerScrim, drawer,
                          endDrawer, snackBar, floatingSnackBar };

// Lays out the regions of a Scaffold (children in paint order, one per slot).
//
// Layout (the box fills the constraints):
//  1. The app bar gets the full width and its own height, at the top.
//  2. The bottom navigation bar gets the full width, at the bottom.
//  3. Content ends above the bottom widgets or the bottom inset, whichever
//     is taller; the body gets the full width and the height between the app
//     bar and that bottom.
//  4. The bottom sheet sits on the content's bottom, centred.
//  5. The floating action button sits 16 from the end and from the content's
//     bottom (clear of the system padding; above a bottom sheet by half its
//     own height).
//  6. An open drawer gets the full height at the start (the end drawer at
//     the end), over a scrim covering everything.
//  7. A fixed snack bar gets the full width on the content's bottom and
//     lifts the floating action button by its height; a floating one sits
//     on the button's top (or the content's bottom without a button).
class RenderScaffoldLayout : public RenderBoxContainer {
public:
    static constexpr double kFloatingActionButtonMargin = 16.0;
    QString typeName() const override { return QStringLiteral("RenderScaffoldLayout"); }
    void configure(std::vector<ScaffoldSlot> slots, EdgeInsets minInsets, EdgeInsets minViewPadding,
                   TextDirection direction);
    RenderBox *childFor(ScaffoldSlot slot) const;
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override { defaultPaint(context, offset); }
    bool hitTestChildren(HitTestResult &result, const Offset &position) override
    {
        return defaultHitTestChildren(result, position);
    }

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override { return constraints.biggest(); }

private:
    std::vector<ScaffoldSlot> m_slots;
    EdgeInsets m_minInsets, m_minViewPadding;
    TextDirection m_direction = TextDirection::ltr;
};

class ScaffoldState;

// The Material page layout: app bar, body, floating action button, drawers,
// bottom navigation bar and bottom sheet on the theme's background.
class Scaffold : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetRef appBar{};
        WidgetRef body{};
        WidgetRef floatingActionButton{};
        WidgetRef drawer{};
        WidgetRef endDrawer{};
        WidgetRef bottomNavigationBar{};
        WidgetRef bottomSheet{};
        std::optional<Color> backgroundColor{};
        bool resizeToAvoidBottomInset = true;
        bool primary = true;
        std::optional<Color> drawerScrimColor{};
    };
    explicit Scaffold(Args a) : StatefulWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Scaffold>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    static ScaffoldState *maybeOf(BuildContext &context);

    const Args args;
};

class ScaffoldState : public StateOf<Scaffold> {
public:
    bool hasDrawer() const { return bool(widget().args.drawer); }
    bool hasEndDrawer() const { return bool(widget().args.endDrawer); }
    bool isDrawerOpen() const { return m_drawerOpen; }
    bool isEndDrawerOpen() const { return m_endDrawerOpen; }
    void openDrawer();
    void closeDrawer();
    void openEndDrawer();
    void closeEndDrawer();

    WidgetRef build(BuildContext &context) override;

private:
    bool m_drawerOpen = false, m_endDrawerOpen = false;
};

} // namespace brevane::toolkit
