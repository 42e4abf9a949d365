#include "components/built_in/component_list.h"
#include "components/rendering/render_values.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"
#include "toolkit/widgets/flex.h"

#include <unordered_map>

namespace brevane {

using toolkit::WidgetRef;

namespace {

Processor *scopeAt(toolkit::Element &context)
{
    return ProcessorProvider::maybeOf(context).get();
}

// By argument name, as the kinds declare them. Every component of a screen
// looks its parameters up on every build, and a kind keeps them in one
// order, so the place a name was last found is tried first.
Parameter *parameterNamed(const Component &c, std::string_view argument)
{
    static std::unordered_map<const char *, size_t> lastFound;
    size_t &hint = lastFound[argument.data()];
    if (hint < c.parameters.size()) {
        const auto &p = c.parameters[hint];
        if (p && p->info.name == argument)
            return p.get();
    }
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        const auto &p = c.parameters[i];
        if (p && p->info.name == argument) {
            hint = i;
            return p.get();
        }
    }
    return nullptr;
}

template<typename E>
E choiceOf(const Component &c, Processor *scope, const char *name,
           std::initializer_list<std::pair<const char *, E>> table, E fallback)
{
    if (auto key = renderChoiceName(parameterNamed(c, name), scope))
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
    Processor *scope = scopeAt(context);
    WidgetList list;
    list.reserve(children.size());
    for (const auto &child : children)
        if (child)
            list.push_back(child->build(context));
    return Flex::make({
        .direction = direction() == brevane::Axis::vertical ? toolkit::Axis::vertical : toolkit::Axis::horizontal,
        .mainAxisAlignment = choiceOf<MainAxisAlignment>(
            *this, scope, "mainAxisAlignment",
            {{"start", MainAxisAlignment::start}, {"end", MainAxisAlignment::end},
             {"center", MainAxisAlignment::center}, {"spaceBetween", MainAxisAlignment::spaceBetween},
             {"spaceAround", MainAxisAlignment::spaceAround}, {"spaceEvenly", MainAxisAlignment::spaceEvenly}},
            MainAxisAlignment::start),
        .mainAxisSize = choiceOf<MainAxisSize>(*this, scope, "mainAxisSize",
                                               {{"min", MainAxisSize::min}, {"max", MainAxisSize::max}},
                                               MainAxisSize::max),
        .crossAxisAlignment = choiceOf<CrossAxisAlignment>(
            *this, scope, "crossAxisAlignment",
            {{"start", CrossAxisAlignment::start}, {"end", CrossAxisAlignment::end},
             {"center", CrossAxisAlignment::center}, {"stretch", CrossAxisAlignment::stretch},
             {"baseline", CrossAxisAlignment::baseline}},
            CrossAxisAlignment::center),
        .children = std::move(list),
    });
}

WidgetRef CContainer::create(toolkit::Element &context)
{
    Processor *scope = scopeAt(context);
    return toolkit::Container::make({.width = renderNumber(parameterNamed(*this, "width"), scope),
                                     .height = renderNumber(parameterNamed(*this, "height"), scope),
                                     .child = childOf(child, context)});
}

WidgetRef CSizedBox::create(toolkit::Element &context)
{
    Processor *scope = scopeAt(context);
    return toolkit::SizedBox::make({.width = renderNumber(parameterNamed(*this, "width"), scope),
                                    .height = renderNumber(parameterNamed(*this, "height"), scope),
                                    .child = childOf(child, context)});
}

WidgetRef CExpanded::create(toolkit::Element &context)
{
    const int flex = renderInt(parameterNamed(*this, "flex"), scopeAt(context)).value_or(1);
    WidgetRef inner = childOf(child, context);
    return toolkit::Expanded::make({.flex = flex, .child = inner ? inner : toolkit::SizedBox::shrink()});
}

WidgetRef COffstage::create(toolkit::Element &context)
{
    const bool offstage = renderBool(parameterNamed(*this, "offstage"), scopeAt(context)).value_or(true);
    return toolkit::Offstage::make({.offstage = offstage, .child = childOf(child, context)});
}

} // namespace brevane
