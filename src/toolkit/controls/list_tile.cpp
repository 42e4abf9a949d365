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

double RenderListTile::computeMinIntrinsicWidth(double height)
{
    auto w = [&](ListTileSlot s) {
        RenderBox *c = childFor(s);
        return c ? c->getMinIntrinsicWidth(height) : 0.0;
    };
    const double leading = childFor(ListTileSlot::leading)
        ? std::max(w(ListTileSlot::leading), m_config.minLeadingWidth) + m_config.horizontalTitleGap
        : 0.0;
    const double trailing = childFor(ListTileSlot::trailing) ? w(ListTileSlot::trailing) + m_config.horizontalTitleGap
                                                            : 0.0;
    return leading + std::max(w(ListTileSlot::title), w(ListTileSlot::subtitle)) + trailing;
}

double RenderListTile::computeMaxIntrinsicWidth(double height)
{
    auto w = [&](ListTileSlot s) {
        RenderBox *c = childFor(s);
        return c ? c->getMaxIntrinsicWidth(height) : 0.0;
    };
    const double leading = childFor(ListTileSlot::leading)
        ? std::max(w(ListTileSlot::leading), m_config.minLeadingWidth) + m_config.horizontalTitleGap
        : 0.0;
    const double trailing = childFor(ListTileSlot::trailing) ? w(ListTileSlot::trailing) + m_config.horizontalTitleGap
                                                            : 0.0;
    return leading + std::max(w(ListTileSlot::title), w(ListTileSlot::subtitle)) + trailing;
}

double RenderListTile::computeMinIntrinsicHeight(double width)
{
    double titles = 0;
    if (RenderBox *t = childFor(ListTileSlot::title))
        titles += t->getMinIntrinsicHeight(width);
    if (RenderBox *s = childFor(ListTileSlot::subtitle))
        titles += s->getMinIntrinsicHeight(width);
    return std::max(defaultTileHeight(), titles + 2 * m_config.minVerticalPadding);
}

void RenderListTile::performLayout()
{
    setSize(computeSize(constraints(), false));
}

Size RenderListTile::computeSize(const BoxConstraints &constraints, bool dry)
{
    const Config &cfg = m_config;
    // A tile is as wide as its list; without a bound it takes what its
    // parts need.
    double tileWidth = constraints.maxWidth();
    if (!std::isfinite(tileWidth))
        tileWidth = computeMaxIntrinsicWidth(kInfinity);
    const bool ltr = cfg.direction == TextDirection::ltr;
    const Offset density = densityAdjustment(cfg.visualDensity);
    const BoxConstraints iconConstraints =
        BoxConstraints(0, tileWidth, 0, (cfg.isDense ? 48.0 : 56.0) + density.y());

    auto layoutChild = [&](RenderBox *child, const BoxConstraints &c) -> Size {
        if (!child)
            return Size(0, 0);
        if (dry)
            return child->getDryLayout(c);
        child->layout(c, true);
        return child->size();
    };
    auto baselineOf = [&](RenderBox *child, const BoxConstraints &c, const Size &size) -> double {
        std::optional<double> b = dry ? child->getDryBaseline(c, TextBaseline::alphabetic)
                                      : child->getDistanceToBaseline(TextBaseline::alphabetic);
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
    const double titleStart = leading ? std::max(cfg.minLeadingWidth, leadingSize.width()) + cfg.horizontalTitleGap : 0;
    const double trailingWidth = trailing ? std::max(trailingSize.width() + cfg.horizontalTitleGap, 32.0) : 0;
    const BoxConstraints textConstraints(0, std::max(0.0, tileWidth - titleStart - trailingWidth), 0, kInfinity);
    const Size titleSize = layoutChild(title, textConstraints);
    const Size subtitleSize = layoutChild(subtitle, textConstraints);

    // Step 3.
    double tileHeight = defaultTileHeight();
    double titleY = 0, subtitleY = 0;
    if (!subtitle) {
        tileHeight = std::max(tileHeight, titleSize.height() + 2 * cfg.minVerticalPadding);
        titleY = (tileHeight - titleSize.height()) / 2;
    } else {
        const double titleBaseline = baselineOf(title, textConstraints, titleSize);
        const double subtitleBaseline = baselineOf(subtitle, textConstraints, subtitleSize);
        const double targetTitle = cfg.isThreeLine ? (cfg.isDense ? 22.0 : 28.0) : (cfg.isDense ? 28.0 : 32.0);
        const double targetSubtitle = (cfg.isThreeLine ? (cfg.isDense ? 42.0 : 48.0) : (cfg.isDense ? 48.0 : 52.0))
            + cfg.visualDensity.vertical * 2.0;
        titleY = targetTitle - titleBaseline;
        subtitleY = targetSubtitle - subtitleBaseline;
        if (titleY < cfg.minVerticalPadding
            || subtitleY + subtitleSize.height() + cfg.minVerticalPadding > tileHeight) {
            tileHeight = titleSize.height() + subtitleSize.height() + 2 * cfg.minVerticalPadding;
            titleY = cfg.minVerticalPadding;
            subtitleY = titleSize.height() + cfg.minVerticalPadding;
        }
    }

    // Step 4.
    auto sideY = [&](const Size &s) {
        switch (cfg.titleAlignment) {
        case ListTileTitleAlignment::threeLine:
            return cfg.isThreeLine ? cfg.minVerticalPadding : (tileHeight - s.height()) / 2;
        case ListTileTitleAlignment::titleHeight:
            return tileHeight <= 72.0 ? (tileHeight - s.height()) / 2
                                      : std::min(cfg.minVerticalPadding + 8, (tileHeight - s.height()) / 2);
        case ListTileTitleAlignment::top:
            return cfg.minVerticalPadding;
        case ListTileTitleAlignment::center:
            return (tileHeight - s.height()) / 2;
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
        place(leading, 0, leadingSize.width(), sideY(leadingSize));
        place(title, titleStart, titleSize.width(), titleY);
        place(subtitle, titleStart, subtitleSize.width(), subtitleY);
        place(trailing, tileWidth - trailingSize.width(), trailingSize.width(), sideY(trailingSize));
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
