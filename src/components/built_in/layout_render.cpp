#include "components/built_in/component_list.h"
#include "components/rendering/kind_parameter.h"
#include "components/rendering/render_values.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"
#include "toolkit/widgets/flex.h"

namespace brevane {

using toolkit::WidgetRef;

namespace {

Processor *scopeAt(toolkit::Element &context)
{
    return ProcessorProvider::maybeOf(context).get();
}

template<typename E>
E choiceOf(const Component &c, Processor *scope, const KindParameter &parameter,
           std::initializer_list<std::pair<const char *, E>> table, E fallback)
{
    if (auto key = renderChoiceName(parameter.in(c), scope))
        for (const auto &[n, v] : table)
            if (*key == n)
                return v;
    return fallback;
}

WidgetRef childOf(const ComponentPtr &child, toolkit::Element &context)
{
    return child ? child->build(context) : WidgetRef();
}

} // namespace

WidgetRef CFlexModel::create(toolkit::Element &context)
{
    using namespace toolkit;
    static const KindParameter mainAxisAlignment("mainAxisAlignment"), mainAxisSize("mainAxisSize"),
        crossAxisAlignment("crossAxisAlignment");
    Processor *scope = scopeAt(context);
    WidgetList list;
    list.reserve(children.size());
    for (const auto &child : children)
        if (child)
            list.push_back(child->build(context));
    return Flex::make({
        .direction = direction() == brevane::Axis::vertical ? toolkit::Axis::vertical : toolkit::Axis::horizontal,
        .mainAxisAlignment = choiceOf<MainAxisAlignment>(
            *this, scope, mainAxisAlignment,
            {{"start", MainAxisAlignment::start}, {"end", MainAxisAlignment::end},
             {"center", MainAxisAlignment::center}, {"spaceBetween", MainAxisAlignment::spaceBetween},
             {"spaceAround", MainAxisAlignment::spaceAround}, {"spaceEvenly", MainAxisAlignment::spaceEvenly}},
            MainAxisAlignment::start),
        .mainAxisSize = choiceOf<MainAxisSize>(*this, scope, mainAxisSize,
                                               {{"min", MainAxisSize::min}, {"max", MainAxisSize::max}},
                                               MainAxisSize::max),
        .crossAxisAlignment = choiceOf<CrossAxisAlignment>(
            *this, scope, crossAxisAlignment,
            {{"start", CrossAxisAlignment::start}, {"end", CrossAxisAlignment::end},
             {"center", CrossAxisAlignment::center}, {"stretch", CrossAxisAlignment::stretch},
             {"baseline", CrossAxisAlignment::baseline}},
            CrossAxisAlignment::center),
        .children = std::move(list),
    });
}

WidgetRef CContainer::create(toolkit::Element &context)
{
    static const KindParameter width("width"), height("height");
    Processor *scope = scopeAt(context);
    return toolkit::Container::make({.width = renderNumber(width.in(*this), scope),
                                     .height = renderNumber(height.in(*this), scope),
                                     .child = childOf(child, context)});
}

WidgetRef CSizedBox::create(toolkit::Element &context)
{
    static const KindParameter width("width"), height("height");
    Processor *scope = scopeAt(context);
    return toolkit::SizedBox::make({.width = renderNumber(width.in(*this), scope),
                                    .height = renderNumber(height.in(*this), scope),
                                    .child = childOf(child, context)});
}

WidgetRef CExpanded::create(toolkit::Element &context)
{
    static const KindParameter flexParameter("flex");
    const int flex = renderInt(flexParameter.in(*this), scopeAt(context)).value_or(1);
    WidgetRef inner = childOf(child, context);
    return toolkit::Expanded::make({.flex = flex, .child = inner ? inner : toolkit::SizedBox::shrink()});
}

WidgetRef COffstage::create(toolkit::Element &context)
{
    static const KindParameter offstageParameter("offstage");
    const bool offstage = renderBool(offstageParameter.in(*this), scopeAt(context)).value_or(true);
    return toolkit::Offstage::make({.offstage = offstage, .child = childOf(child, context)});
}

} // namespace brevane
