#include "toolkit/controls/expansion_tile.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/theme.h"
#include "toolkit/widgets/basic.h"

#include <cmath>
#include <numbers>

namespace brevane::toolkit {

namespace {
const IconData kExpandMoreIcon{0xe5cf};
} // namespace

class ExpansionTileState : public StateOf<ExpansionTile>, public TickerProviderMixin {
public:
    void initState() override
    {
        m_expanded = widget().args.initiallyExpanded;
        m_controller = AnimationController::make({.duration = Duration(ExpansionTile::kExpandDuration), .vsync = this});
        m_controller->setValue(m_expanded ? 1.0 : 0.0);
        m_controller->addListener([this] { setState(); });
        m_controller->addStatusListener([this](AnimationStatus s) {
            // Closed: the children leave the tree (unless kept).
            if (s == AnimationStatus::dismissed && mounted())
                setState();
        });
        attach(widget().args.controller);
    }
    void didUpdateWidget(const ExpansionTile &) override { attach(widget().args.controller); }
    void dispose() override
    {
        attach(nullptr);
        m_controller->dispose();
    }

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded)
    {
        if (expanded == m_expanded)
            return;
        setState([&] { m_expanded = expanded; });
        if (expanded)
            m_controller->forward();
        else
            m_controller->reverse();
        if (widget().args.onExpansionChanged)
            widget().args.onExpansionChanged(expanded);
    }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &c = theme.colorScheme;
        const double t = m_controller->value();
        const double eased = Curves::easeIn->transform(t);
        const Color iconColor =
            Color::lerp(a.collapsedIconColor.value_or(c.onSurfaceVariant), a.iconColor.value_or(c.primary), eased);
        const Color textColor =
            Color::lerp(a.collapsedTextColor.value_or(c.onSurface), a.textColor.value_or(c.onSurface), eased);
        const std::optional<Color> background =
            t > 0.5 ? a.backgroundColor : a.collapsedBackgroundColor;

        WidgetRef icon;
        if (a.showTrailingIcon || a.controlAffinity == ListTileControlAffinity::leading)
            icon = Transform::rotate(eased * 0.5 * 2.0 * std::numbers::pi, Icon::make(kExpandMoreIcon));
        const bool iconLeading = a.controlAffinity == ListTileControlAffinity::leading;
        WidgetRef header = ListTile::make({
            .leading = iconLeading ? icon : a.leading,
            .title = a.title,
            .subtitle = a.subtitle,
            .trailing = iconLeading ? a.trailing : (a.trailing ? a.trailing : (a.showTrailingIcon ? icon : nullptr)),
            .dense = a.dense,
            .visualDensity = a.visualDensity,
            .iconColor = iconColor,
            .textColor = textColor,
            .contentPadding = a.tilePadding,
            .enabled = a.enabled,
            .onTap = [this] { setExpanded(!m_expanded); },
        });

        const bool closed = !m_expanded && m_controller->isDismissed();
        WidgetRef body;
        if (!closed || a.maintainState) {
            body = Padding::make({
                .padding = a.childrenPadding.value_or(EdgeInsets::zero()),
                .child = Column::make({.mainAxisSize = MainAxisSize::min,
                                       .crossAxisAlignment =
                                           a.expandedCrossAxisAlignment.value_or(CrossAxisAlignment::center),
                                       .children = a.children}),
            });
            body = ClipRect::make({.clipBehavior = Clip::hardEdge,
                                   .child = Align::make({.alignment = a.expandedAlignment.value_or(Alignment::center),
                                                         .heightFactor = eased,
                                                         .child = body})});
            if (closed)
                body = Offstage::make({.offstage = true, .child = body});
        }
        WidgetList column{header};
        if (body)
            column.push_back(body);
        WidgetRef result = Column::make({.mainAxisSize = MainAxisSize::min, .children = column});
        if (background)
            result = ColoredBox::make({.color = *background, .child = result});
        if (a.clipBehavior != Clip::none)
            result = ClipRect::make({.clipBehavior = a.clipBehavior, .child = result});
        return result;
    }

private:
    void attach(ExpansionTileController *controller)
    {
        if (controller == m_attached)
            return;
        if (m_attached && m_attached->m_state == this)
            m_attached->m_state = nullptr;
        m_attached = controller;
        if (controller)
            controller->m_state = this;
    }

public:
    // The controller went away first.
    void forgetController() { m_attached = nullptr; }

private:
    ExpansionTileController *m_attached = nullptr;

    AnimationControllerRef m_controller;
    bool m_expanded = false;
};

ExpansionTileController::~ExpansionTileController()
{
    if (m_state)
        m_state->forgetController();
}

bool ExpansionTileController::isExpanded() const
{
    return m_state && m_state->isExpanded();
}

void ExpansionTileController::expand()
{
    if (m_state)
        m_state->setExpanded(true);
}

void ExpansionTileController::collapse()
{
    if (m_state)
        m_state->setExpanded(false);
}

std::unique_ptr<State> ExpansionTile::createState() const
{
    return std::make_unique<ExpansionTileState>();
}

} // namespace brevane::toolkit
