#include "toolkit/controls/navigation_bar.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/transitions.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/theme.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/widgets/stack.h"

namespace brevane::toolkit {

WidgetRef NavigationIndicator::build(BuildContext &context) const
{
    const ColorScheme &scheme = Theme::of(context).colorScheme;
    AnimationRef animation = args.animation ? args.animation : std::make_shared<AlwaysStoppedAnimation<double>>(1.0);
    WidgetRef pill = SizedBox::make({
        .width = args.width,
        .height = args.height,
        .child = std::make_shared<MaterialSurface>(MaterialSurface::Args{
            .shape = args.shape.value_or(ShapeBorder::stadium()),
            .color = args.color.value_or(scheme.secondaryContainer),
        }),
    });
    // Grows sideways from the centre while fading in over the first part.
    return AnimatedBuilder::make({
        .animation = animation,
        .builder = [animation](BuildContext &, const WidgetRef &child) -> WidgetRef {
            const double t = animation->value();
            const double scale = Curves::easeInOutCubic->transform(std::clamp(t, 0.0, 1.0));
            return Opacity::make({.opacity = std::clamp(t * 4, 0.0, 1.0),
                                  .child = Transform::scaleXY(std::max(scale, 1e-3), 1.0, child)});
        },
        .child = pill,
    });
}

WidgetRef NavigationDestination::build(BuildContext &) const
{
    return args.icon ? args.icon : SizedBox::shrink();
}

// ------------------------------------------------------ animated selection

namespace {

class AnimatedSelectionState : public StateOf<AnimatedSelection>, public TickerProviderMixin {
public:
    void initState() override
    {
        m_controller = AnimationController::make(
            {.value = widget().args.selected ? 1.0 : 0.0, .duration = widget().args.duration, .vsync = this});
    }
    void didUpdateWidget(const AnimatedSelection &old) override
    {
        m_controller->duration = widget().args.duration;
        if (old.args.selected == widget().args.selected)
            return;
        if (widget().args.selected)
            m_controller->forward();
        else
            m_controller->reverse();
    }
    void dispose() override { m_controller->dispose(); }
    WidgetRef build(BuildContext &context) override
    {
        return widget().args.builder ? widget().args.builder(context, m_controller) : SizedBox::shrink();
    }

private:
    AnimationControllerRef m_controller;
};

} // namespace

std::unique_ptr<State> AnimatedSelection::createState() const
{
    return std::make_unique<AnimatedSelectionState>();
}

// --------------------------------------------------------- navigation bar

WidgetRef NavigationBar::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &scheme = theme.colorScheme;
    const double bottomPadding = MediaQuery::of(context).padding.bottom();
    WidgetList items;
    const int n = int(args.destinations.size());
    for (int i = 0; i < n; ++i) {
        const auto &destination = args.destinations[i];
        if (!destination)
            continue;
        const auto &d = destination->args;
        const bool selected = i == args.selectedIndex;
        const Color iconColor = !d.enabled ? scheme.onSurfaceVariant.withOpacity(0.38)
            : selected                     ? scheme.onSecondaryContainer
                                           : scheme.onSurfaceVariant;
        TextStyle labelStyle = theme.textTheme.labelMedium;
        labelStyle.color = !d.enabled ? scheme.onSurfaceVariant.withOpacity(0.38)
            : selected                ? scheme.onSurface
                                      : scheme.onSurfaceVariant;
        const bool showLabel = args.labelBehavior == NavigationDestinationLabelBehavior::alwaysShow
            || (args.labelBehavior == NavigationDestinationLabelBehavior::onlyShowSelected && selected);
        WidgetRef icon = selected && d.selectedIcon ? d.selectedIcon : d.icon;
        auto indicatorColor = args.indicatorColor;
        auto indicatorShape = args.indicatorShape;
        WidgetRef indicatorStack = AnimatedSelection::make({
            .selected = selected,
            .duration = args.animationDuration,
            .builder = [icon, iconColor, indicatorColor, indicatorShape](BuildContext &, const AnimationRef &animation) {
                return Stack::make({.alignment = Alignment::center, .children = {
                    NavigationIndicator::make({.animation = animation, .color = indicatorColor, .shape = indicatorShape}),
                    IconTheme::merge(IconThemeData{iconColor, {}, 24.0}, icon ? icon : SizedBox::shrink()),
                }});
            },
        });
        WidgetList column{indicatorStack};
        if (showLabel) {
            column.push_back(SizedBox::make({.height = 4}));
            column.push_back(DefaultTextStyle::make({.style = labelStyle,
                                                     .child = Text::make({.data = d.label, .softWrap = false,
                                                                          .overflow = TextOverflow::ellipsis})}));
        }
        auto onSelected = args.onDestinationSelected;
        items.push_back(Expanded::make({.child = GestureDetector::make({
            .onTap = d.enabled && onSelected ? std::function<void()>([onSelected, i] { onSelected(i); })
                                             : std::function<void()>(),
            .behavior = HitTestBehavior::opaque,
            .child = Center::make({.child = Column::make({.mainAxisSize = MainAxisSize::min, .children = column})}),
        })}));
    }
    return Material::make({
        .elevation = args.elevation.value_or(3.0),
        .color = args.backgroundColor.value_or(scheme.surfaceContainer),
        .shadowColor = args.shadowColor.value_or(Color::transparent),
        .surfaceTintColor = args.surfaceTintColor,
        .child = Padding::make({.padding = EdgeInsets::only(0, 0, 0, bottomPadding), .child = SizedBox::make({
            .height = args.height.value_or(80.0),
            .child = Padding::make({.padding = EdgeInsets::symmetric(8, 0),
                                    .child = Row::make({.spacing = 8, .children = items})}),
        })}),
    });
}

} // namespace brevane::toolkit
