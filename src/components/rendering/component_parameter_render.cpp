// Components held by component parameters (icons, prefixes) in previews.

#include "components/rendering/component_providers.h"
#include "components/rendering/runtime_provider.h"
#include "components/rendering/visual_box_cubit.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/parameter.h"
#include "toolkit/widgets/basic.h"

#include <map>

namespace brevane {

std::shared_ptr<const toolkit::Widget> ComponentParameter::build(toolkit::Element &)
{
    if (components.empty() || !components.front())
        return nullptr;
    std::weak_ptr<Component> first = components.front();
    std::weak_ptr<Component> owner = parent;
    // Every build renders its own connected clone, so each rendering keeps
    // its own boundary.
    const ComponentParameter *self = this;
    toolkit::WidgetRef view =
        toolkit::Builder::make({.builder = [first, owner, self](toolkit::BuildContext &context) {
            ComponentPtr source = first.lock();
            if (!source)
                return toolkit::SizedBox::shrink();
            // The copy a rebuild replaces leaves the source's clone list,
            // which would otherwise grow by one with every frame.
            static std::map<const ComponentParameter *, std::weak_ptr<Component>> lastCopies;
            std::erase_if(lastCopies, [](const auto &entry) { return entry.second.expired(); });
            if (ComponentPtr previous = lastCopies[self].lock())
                std::erase(source->clones, previous);
            ComponentPtr copy = source->clone(ParentRef(owner.lock()), false, true);
            lastCopies[self] = copy;
            return copy->build(context);
        }});
    if (visualBoxCubit)
        view = VisualBoxProvider::make({.cubit = visualBoxCubit, .child = std::move(view)});
    return view;
}

void Component::initComponentParameters(toolkit::Element &context)
{
    if (RuntimeProvider::of(context) != RuntimeMode::edit)
        return;
    VisualBoxCubit *cubit = VisualBoxProvider::read(context);
    if (!cubit)
        cubit = VisualBoxCubit::active();
    for (const auto &p : componentParameters)
        if (p)
            p->visualBoxCubit = cubit;
}

} // namespace brevane
