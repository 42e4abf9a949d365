#pragma once

#include "toolkit/material/shape_border.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/flex.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

// A row of children that becomes a column when they do not fit side by side.
//
// 1. Lay every child out with loose constraints of the full width.
// 2. When their widths plus the spacing fit, place them in a row by
//    `alignment` (start/end follow the reading direction) and centre each
//    vertically; the bar is as tall as the tallest child.
// 3. Otherwise stack them, `overflowSpacing` apart, in `overflowDirection`
//    order, each placed across by `overflowAlignment`.
class RenderOverflowBar : public RenderBoxContainer {
public:
    QString typeName() const override { return QStringLiteral("RenderOverflowBar"); }
    void configure(double spacing, MainAxisAlignment alignment, double overflowSpacing,
                   MainAxisAlignment overflowAlignment, VerticalDirection overflowDirection, TextDirection direction);
    void setupParentData(RenderObject *child) override;
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override { defaultPaint(context, offset); }
    bool hitTestChildren(HitTestResult &result, const Offset &position) override
    {
        return defaultHitTestChildren(result, position);
    }

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    Size computeSize(const BoxConstraints &constraints, bool dry);
    double m_spacing = 0;
    MainAxisAlignment m_alignment = MainAxisAlignment::start;
    double m_overflowSpacing = 0;
    MainAxisAlignment m_overflowAlignment = MainAxisAlignment::start;
    VerticalDirection m_overflowDirection = VerticalDirection::down;
    TextDirection m_direction = TextDirection::ltr;
};

class OverflowBar : public MultiChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        double spacing = 0;
        MainAxisAlignment alignment = MainAxisAlignment::start;
        double overflowSpacing = 0;
        MainAxisAlignment overflowAlignment = MainAxisAlignment::start;
        VerticalDirection overflowDirection = VerticalDirection::down;
        std::optional<TextDirection> textDirection{};
        WidgetList children{};
    };
    explicit OverflowBar(Args a) : MultiChildRenderObjectWidget(a.key, a.children), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<OverflowBar>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// A Material 3 dialog surface: centred (by `alignment`) inside the inset
// padding, at least 280 wide, a rounded surface-container-high card.
class Dialog : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<Color> backgroundColor{};
        std::optional<double> elevation{};
        std::optional<Color> shadowColor{};
        std::optional<Color> surfaceTintColor{};
        std::optional<EdgeInsets> insetPadding{};
        Clip clipBehavior = Clip::none;
        std::optional<ShapeBorder> shape{};
        std::optional<Alignment> alignment{};
        WidgetRef child{};
    };
    explicit Dialog(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Dialog>(std::move(a)); }
    // A dialog that fills the screen, without inset, shape or elevation.
    static WidgetRef fullscreen(WidgetRef child, std::optional<Color> backgroundColor = {}, Key key = {});
    WidgetRef build(BuildContext &context) const override;

    static constexpr double kMinWidth = 280;
    const Args args;
};

// A dialog with an optional icon, title, content and a bar of actions,
// laid out in a column as wide as its widest part: the content takes what
// height is left (scrolls with everything when `scrollable`).
class AlertDialog : public StatelessWidget {
public:
    struct Args {
        Key key{};
        WidgetRef icon{};
        std::optional<EdgeInsets> iconPadding{};
        std::optional<Color> iconColor{};
        WidgetRef title{};
        std::optional<EdgeInsets> titlePadding{};
        std::optional<TextStyle> titleTextStyle{};
        WidgetRef content{};
        std::optional<EdgeInsets> contentPadding{};
        std::optional<TextStyle> contentTextStyle{};
        WidgetList actions{};
        std::optional<EdgeInsets> actionsPadding{};
        std::optional<MainAxisAlignment> actionsAlignment{};
        VerticalDirection actionsOverflowDirection = VerticalDirection::down;
        std::optional<double> actionsOverflowButtonSpacing{};
        std::optional<Color> backgroundColor{};
        std::optional<double> elevation{};
        std::optional<Color> shadowColor{};
        std::optional<Color> surfaceTintColor{};
        std::optional<EdgeInsets> insetPadding{};
        Clip clipBehavior = Clip::none;
        std::optional<ShapeBorder> shape{};
        std::optional<Alignment> alignment{};
        bool scrollable = false;
    };
    explicit AlertDialog(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AlertDialog>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

// A dialog of options under a title (the options are usually SimpleDialogOptions).
class SimpleDialog : public StatelessWidget {
public:
    struct Args {
        Key key{};
        WidgetRef title{};
        std::optional<EdgeInsets> titlePadding{};
        std::optional<TextStyle> titleTextStyle{};
        WidgetList children{};
        std::optional<EdgeInsets> contentPadding{};
        std::optional<Color> backgroundColor{};
        std::optional<double> elevation{};
        std::optional<EdgeInsets> insetPadding{};
        std::optional<ShapeBorder> shape{};
        std::optional<Alignment> alignment{};
    };
    explicit SimpleDialog(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SimpleDialog>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

// One tappable option of a SimpleDialog.
class SimpleDialogOption : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::function<void()> onPressed{};
        std::optional<EdgeInsets> padding{};
        WidgetRef child{};
    };
    explicit SimpleDialogOption(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SimpleDialogOption>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit
