#include "toolkit/controls/list_tile.h"

#include "toolkit/controls/tap_target.h"
#include "toolkit/foundation/diagnostics.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/theme.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>

namespace brevane::toolkit {

// ------------------------------------------------------------ RenderListTile

void RenderListTile::configure(std::vector<ListTileSlot> slots, const Config &config)
{
    if (slots == m_slots && config == m_config)
        return;
    m_slots = std::move(slots);
    m_config = config;
    markNeedsLayout();
}

RenderBox *RenderListTile::childFor(ListTileSlot slot) const
{
    for (std::size_t i = 0; i < m_slots.size() && i < children().size(); ++i)
        if (m_slots[i] == slot)
            return children()[i];
    return nullptr;
}

double RenderListTile::defaultTileHeight() const
{
    const bool hasSubtitle = childFor(ListTileSlot::subtitle) != nullptr;
    const bool dense = m_config.isDense;
    double height;
    if (m_config.isThreeLine)
        height = dense ? 76.0 : 88.0;
    else if (hasSubtitle)
        height = dense ? 64.0 : 72.0;
    else
        height = dense ? 48.0 : 56.0;
    height += densityAdjustment(m_config.visualDensity).y();
    return m_config.minTileHeight ? std::max(*m_config.minTileHeight, 0.0) : height;
}

double RenderListTile::horizontalTitleGap() const
{
    return m_config.horizontalTitleGap + m_config.visualDensity.horizontal * 2.0;
}

double RenderListTile::intrinsicWidth(double height, bool max)
{
    auto w = [&](ListTileSlot s) {
        RenderBox *c = childFor(s);
        return c ? (max ? c->getMaxIntrinsicWidth(height) : c->getMinIntrinsicWidth(height)) : 0.0;
    };
    const double leading = childFor(ListTileSlot::leading)
        ? std::max(w(ListTileSlot::leading), m_config.minLeadingWidth) + horizontalTitleGap()
        : 0.0;
    RenderBox *trailing = childFor(ListTileSlot::trailing);
    return leading + std::max(w(ListTileSlot::title), w(ListTileSlot::subtitle))
        + (trailing ? trailing->getMaxIntrinsicWidth(height) : 0.0);
}

double RenderListTile::computeMinIntrinsicHeight(double width)
{
    double titles = 0;
    if (RenderBox *t = childFor(ListTileSlot::title))
        titles += t->getMinIntrinsicHeight(width);
    if (RenderBox *s = childFor(ListTileSlot::subtitle))
        titles += s->getMinIntrinsicHeight(width);
    return std::max(defaultTileHeight(), titles);
}

std::optional<double> RenderListTile::computeDistanceToActualBaseline(TextBaseline baseline)
{
    RenderBox *title = childFor(ListTileSlot::title);
    return title ? offsetBaseline(title->getDistanceToActualBaseline(baseline), childOffset(title).y()) : std::nullopt;
}

std::optional<double> RenderListTile::computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline)
{
    RenderBox *title = childFor(ListTileSlot::title);
    if (!title)
        return std::nullopt;
    BoxConstraints textConstraints;
    double titleY = 0;
    computeSize(constraints, true, &textConstraints, &titleY);
    return offsetBaseline(title->getDryBaseline(textConstraints, baseline), titleY);
}

void RenderListTile::performLayout()
{
    setSize(computeSize(constraints(), false));
}

Size RenderListTile::computeSize(const BoxConstraints &constraints, bool dry, BoxConstraints *textConstraintsOut,
                                 double *titleYOut)
{
    const Config &cfg = m_config;
    const BoxConstraints loose = constraints.loosen();
    // A tile is as wide as its list; without a bound it takes what its
    // parts need.
    double tileWidth = loose.maxWidth();
    if (!std::isfinite(tileWidth))
        tileWidth = computeMaxIntrinsicWidth(kInfinity);
    const bool ltr = cfg.direction == TextDirection::ltr;
    const Offset density = densityAdjustment(cfg.visualDensity);
    const BoxConstraints iconConstraints(0, tileWidth, 0,
                                         std::min(loose.maxHeight(), (cfg.isDense ? 48.0 : 56.0) + density.y()));

    auto layoutChild = [&](RenderBox *child, const BoxConstraints &c) -> Size {
        if (!child)
            return Size(0, 0);
        if (dry)
            return child->getDryLayout(c);
        child->layout(c, true);
        return child->size();
    };
    // A part without a baseline counts its bottom as one.
    auto baselineOf = [&](RenderBox *child, const BoxConstraints &c, const Size &size) -> double {
        std::optional<double> b = dry ? child->getDryBaseline(c, TextBaseline::alphabetic)
                                      : child->getDistanceToBaseline(TextBaseline::alphabetic, true);
        return b.value_or(size.height());
    };

    // Step 1.
    RenderBox *leading = childFor(ListTileSlot::leading);
    RenderBox *trailing = childFor(ListTileSlot::trailing);
    RenderBox *title = childFor(ListTileSlot::title);
    RenderBox *subtitle = childFor(ListTileSlot::subtitle);
    const Size leadingSize = layoutChild(leading, iconConstraints);
    const Size trailingSize = layoutChild(trailing, iconConstraints);

    // Step 2.
    const double gap = horizontalTitleGap();
    const double titleStart = leading ? std::max(cfg.minLeadingWidth, leadingSize.width()) + gap : 0;
    const double trailingWidth = trailing ? std::max(trailingSize.width() + gap, 32.0) : 0;
    const double textWidth = std::clamp(tileWidth - titleStart - trailingWidth, 0.0, tileWidth);
    const BoxConstraints textConstraints(textWidth, textWidth, 0, loose.maxHeight());
    const Size titleSize = layoutChild(title, textConstraints);

    // Step 3.
    const double targetHeight = defaultTileHeight();
    double tileHeight = targetHeight;
    double titleY = 0, subtitleY = 0;
    Size subtitleSize(0, 0);
    if (!subtitle) {
        tileHeight = std::max(targetHeight, titleSize.height() + 2 * cfg.minVerticalPadding);
        titleY = (tileHeight - titleSize.height()) / 2;
    } else {
        subtitleSize = layoutChild(subtitle, textConstraints);
        const double titleBaseline = title ? baselineOf(title, textConstraints, titleSize) : 0.0;
        const double subtitleBaseline = baselineOf(subtitle, textConstraints, subtitleSize);
        const double targetTitleY =
            (cfg.isThreeLine ? (cfg.isDense ? 22.0 : 28.0) : (cfg.isDense ? 28.0 : 32.0)) - titleBaseline;
        const double targetSubtitleY = (cfg.isThreeLine ? (cfg.isDense ? 42.0 : 48.0) : (cfg.isDense ? 48.0 : 52.0))
            + cfg.visualDensity.vertical * 2.0 - subtitleBaseline;
        // Title and subtitle that would overlap move apart by the same distance.
        const double halfOverlap = std::max(targetTitleY + titleSize.height() - targetSubtitleY, 0.0) / 2;
        const double idealTitleY = targetTitleY - halfOverlap;
        const double idealSubtitleY = targetSubtitleY + halfOverlap;
        const bool compact = idealTitleY < cfg.minVerticalPadding
            || idealSubtitleY + subtitleSize.height() + cfg.minVerticalPadding > targetHeight;
        tileHeight = compact ? 2 * cfg.minVerticalPadding + titleSize.height() + subtitleSize.height() : targetHeight;
        titleY = compact ? cfg.minVerticalPadding : idealTitleY;
        subtitleY = compact ? cfg.minVerticalPadding + titleSize.height() : idealSubtitleY;
    }
    if (textConstraintsOut)
        *textConstraintsOut = textConstraints;
    if (titleYOut)
        *titleYOut = titleY;

    // Step 4.
    auto sideY = [&](const Size &s, bool isLeading) {
        const double centred = (tileHeight - s.height()) / 2;
        switch (cfg.titleAlignment) {
        case ListTileTitleAlignment::threeLine:
            return cfg.isThreeLine ? cfg.minVerticalPadding : centred;
        case ListTileTitleAlignment::titleHeight:
            if (tileHeight > 72.0)
                return 16.0;
            return isLeading ? std::min(centred, 16.0) : centred;
        case ListTileTitleAlignment::top:
            return cfg.minVerticalPadding;
        case ListTileTitleAlignment::center:
            return centred;
        case ListTileTitleAlignment::bottom:
            return tileHeight - s.height() - cfg.minVerticalPadding;
        }
        return 0.0;
    };
    if (!dry) {
        auto place = [&](RenderBox *child, double start, double width, double y) {
            if (child)
                setChildOffset(child, Offset(ltr ? start : tileWidth - start - width, y));
        };
        place(leading, 0, leadingSize.width(), sideY(leadingSize, true));
        place(title, titleStart, titleSize.width(), titleY);
        place(subtitle, titleStart, subtitleSize.width(), subtitleY);
        place(trailing, tileWidth - trailingSize.width(), trailingSize.width(), sideY(trailingSize, false));
    }
    return constraints.constrain(Size(tileWidth, tileHeight));
}

// ------------------------------------------------------------------ ListTile

namespace {

class ListTileLayout : public MultiChildRenderObjectWidget {
public:
    ListTileLayout(std::vector<ListTileSlot> slots, WidgetList children, RenderListTile::Config config)
        : MultiChildRenderObjectWidget({}, std::move(children)), slots(std::move(slots)), config(config) {}
    QString typeName() const override { return QStringLiteral("ListTileLayout"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto r = std::make_unique<RenderListTile>();
        updateRenderObject(context, *r);
        return r;
    }
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override
    {
        RenderListTile::Config c = config;
        c.direction = Directionality::of(context);
        static_cast<RenderListTile &>(renderObject).configure(slots, c);
    }
    const std::vector<ListTileSlot> slots;
    const RenderListTile::Config config;
};

// Keyed by slot so each part keeps its state when others come and go.
class ListTileSlotChild : public StatelessWidget {
public:
    ListTileSlotChild(ListTileSlot slot, WidgetRef child) : StatelessWidget(Key::value(int(slot))), child(std::move(child)) {}
    WidgetRef build(BuildContext &) const override { return child; }
    const WidgetRef child;
};

} // namespace

WidgetRef ListTile::build(BuildContext &context) const
{
    const Args &a = args;
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &c = theme.colorScheme;
    const bool dense = a.dense.value_or(false);
    const Color disabled = c.onSurface.withOpacity(0.38);
    const Color selectedColor = a.selectedColor.value_or(c.primary);
    const Color iconColor =
        !a.enabled ? disabled : (a.selected ? selectedColor : a.iconColor.value_or(c.onSurfaceVariant));
    const Color textColor = !a.enabled ? disabled : (a.selected ? selectedColor : a.textColor.value_or(c.onSurface));

    TextStyle titleStyle = a.titleTextStyle.value_or(theme.textTheme.bodyLarge);
    titleStyle.color = a.titleTextStyle && a.titleTextStyle->color && a.enabled && !a.selected ? *a.titleTextStyle->color
                                                                                                : textColor;
    if (dense)
        titleStyle.fontSize = 13.0;
    TextStyle subtitleStyle = a.subtitleTextStyle.value_or(theme.textTheme.bodyMedium);
    subtitleStyle.color = !a.enabled ? disabled : (a.subtitleTextStyle && a.subtitleTextStyle->color
                                                       ? *a.subtitleTextStyle->color
                                                       : (a.selected ? selectedColor : c.onSurfaceVariant));
    if (dense)
        subtitleStyle.fontSize = 12.0;
    TextStyle sideStyle = a.leadingAndTrailingTextStyle.value_or(theme.textTheme.labelSmall);
    sideStyle.color = !a.enabled ? disabled : (a.selected ? selectedColor : c.onSurfaceVariant);

    std::vector<ListTileSlot> slots;
    WidgetList children;
    auto add = [&](ListTileSlot slot, const WidgetRef &child, const TextStyle &style) {
        if (!child)
            return;
        slots.push_back(slot);
        children.push_back(std::make_shared<ListTileSlotChild>(
            slot, DefaultTextStyle::make({.style = style, .softWrap = true, .child = child})));
    };
    add(ListTileSlot::leading, a.leading, sideStyle);
    // A tile without a title still lays out as one line.
    add(ListTileSlot::title, a.title ? a.title : SizedBox::shrink(), titleStyle);
    if (a.isThreeLine && !a.subtitle)
        FrameworkError::report(FrameworkErrorDetails{QStringLiteral("A three-line ListTile needs a subtitle."),
                                                     QStringLiteral("material library"),
                                                     QStringLiteral("while building a ListTile")});
    add(ListTileSlot::subtitle, a.subtitle, subtitleStyle);
    add(ListTileSlot::trailing, a.trailing, sideStyle);

    const RenderListTile::Config config{
        .isThreeLine = a.isThreeLine && bool(a.subtitle),
        .isDense = dense,
        .visualDensity = a.visualDensity.value_or(theme.visualDensity),
        .horizontalTitleGap = a.horizontalTitleGap.value_or(16.0),
        .minVerticalPadding = a.minVerticalPadding.value_or(8.0),
        .minLeadingWidth = a.minLeadingWidth.value_or(24.0),
        .minTileHeight = a.minTileHeight,
        .titleAlignment = a.titleAlignment.value_or(ListTileTitleAlignment::threeLine),
    };
    const EdgeInsets padding = a.contentPadding.value_or(EdgeInsets::directional(16, 0, 24, 0))
                                   .resolve(Directionality::of(context));
    WidgetRef content = Padding::make({
        .padding = padding,
        .child = IconTheme::merge(IconThemeData{iconColor, std::nullopt, std::nullopt},
                                  std::make_shared<ListTileLayout>(std::move(slots), std::move(children), config)),
    });
    const std::optional<Color> tileColor = a.selected && a.selectedTileColor ? a.selectedTileColor : a.tileColor;
    return InkWell::make({
        .child = Ink::make({.color = tileColor, .child = content}),
        .onTap = a.enabled ? a.onTap : std::function<void()>(),
        .onLongPress = a.enabled ? a.onLongPress : std::function<void()>(),
        .onFocusChange = a.onFocusChange,
        .mouseCursor = a.mouseCursor,
        .customBorder = a.shape,
        .focusColor = a.focusColor,
        .hoverColor = a.hoverColor,
        .splashColor = a.splashColor,
        .enableFeedback = a.enableFeedback.value_or(true),
        .focusNode = a.focusNode,
        .canRequestFocus = a.enabled,
        .autofocus = a.autofocus,
    });
}

} // namespace brevane::toolkit
