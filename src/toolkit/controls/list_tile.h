#pragma once

#include "toolkit/material/shape_border.h"
#include "toolkit/material/theme_data.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <optional>
#include <vector>

namespace brevane::toolkit {

class FocusNode;

enum class ListTileSlot { leading, title, subtitle, trailing };
// Where leading and trailing sit vertically: Material 3's threeLine puts
// them at the top of three-line tiles and centres them otherwise.
enum class ListTileTitleAlignment { threeLine, titleHeight, top, center, bottom };

// Lays out a list tile's parts (children in slot order).
//
// Layout (width: the incoming maximum):
//  1. leading and trailing get loose constraints no taller than 56 (48
//     dense) plus the density.
//  2. The title starts after max(minLeadingWidth, leading width) + the gap
//     (at 0 without leading; the gap grows by twice the horizontal
//     density); title and subtitle are exactly as wide as what is left
//     before the trailing widget (its width + the gap, at least 32).
//  3. The height is the default for the number of lines (56/72/88, dense
//     48/64/76, plus the density), or the minimum tile height when set.
//     Without a subtitle the title is centred (the tile grows to the title
//     plus 2 x minVerticalPadding). With one, the title's baseline aims at
//     32 (three-line 28; dense 28/22) and the subtitle's at 52 (48; dense
//     48/42); a part without a baseline counts its bottom as one. Title and
//     subtitle that would overlap move apart by half the overlap each; if
//     either then crosses minVerticalPadding the tile becomes title +
//     subtitle + 2 x minVerticalPadding, stacked from the top.
//  4. leading and trailing follow the title alignment; the start side is
//     the reading direction's. The tile's baseline is its title's.
class RenderListTile : public RenderBoxContainer {
public:
    struct Config {
        bool isThreeLine = false;
        bool isDense = false;
        VisualDensity visualDensity{};
        double horizontalTitleGap = 16;
        double minVerticalPadding = 8;
        double minLeadingWidth = 24;
        std::optional<double> minTileHeight{};
        ListTileTitleAlignment titleAlignment = ListTileTitleAlignment::threeLine;
        TextDirection direction = TextDirection::ltr;
        bool operator==(const Config &) const = default;
    };
    QString typeName() const override { return QStringLiteral("RenderListTile"); }
    void configure(std::vector<ListTileSlot> slots, const Config &config);
    RenderBox *childFor(ListTileSlot slot) const;
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override { defaultPaint(context, offset); }
    bool hitTestChildren(HitTestResult &result, const Offset &position) override
    {
        return defaultHitTestChildren(result, position);
    }

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override { return computeSize(constraints, true); }
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override { return computeMinIntrinsicHeight(width); }
    double computeMinIntrinsicWidth(double height) override { return intrinsicWidth(height, false); }
    double computeMaxIntrinsicWidth(double height) override { return intrinsicWidth(height, true); }
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    std::optional<double> computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline) override;

private:
    // Sizes the tile; also gives the title's constraints and top when asked.
    Size computeSize(const BoxConstraints &constraints, bool dry, BoxConstraints *textConstraints = nullptr,
                     double *titleY = nullptr);
    double intrinsicWidth(double height, bool max);
    double horizontalTitleGap() const;
    double defaultTileHeight() const;
    std::vector<ListTileSlot> m_slots;
    Config m_config;
};

// A single fixed-height row of a list: optional leading and trailing widgets
// around a title and an optional subtitle, in Material 3 styles (title
// bodyLarge onSurface, subtitle bodyMedium onSurfaceVariant, icons
// onSurfaceVariant; selected parts primary; disabled onSurface 38%). Tapping
// it splashes over its tile colour.
class ListTile : public StatelessWidget {
public:
    struct Args {
        Key key{};
        WidgetRef leading{};
        WidgetRef title{};
        WidgetRef subtitle{};
        WidgetRef trailing{};
        bool isThreeLine = false;
        std::optional<bool> dense{};
        std::optional<VisualDensity> visualDensity{};
        std::optional<ShapeBorder> shape{};
        std::optional<Color> selectedColor{}, iconColor{}, textColor{};
        std::optional<TextStyle> titleTextStyle{}, subtitleTextStyle{}, leadingAndTrailingTextStyle{};
        std::optional<EdgeInsets> contentPadding{};
        bool enabled = true;
        std::function<void()> onTap{};
        std::function<void()> onLongPress{};
        std::function<void(bool)> onFocusChange{};
        std::optional<int> mouseCursor{};
        bool selected = false;
        std::optional<Color> focusColor{}, hoverColor{}, splashColor{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
        std::optional<Color> tileColor{}, selectedTileColor{};
        std::optional<bool> enableFeedback{};
        std::optional<double> horizontalTitleGap{}, minVerticalPadding{}, minLeadingWidth{}, minTileHeight{};
        std::optional<ListTileTitleAlignment> titleAlignment{};
    };
    explicit ListTile(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ListTile>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit
