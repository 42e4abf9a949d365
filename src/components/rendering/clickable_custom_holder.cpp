#include "components/rendering/clickable_custom_holder.h"

#include "components/rendering/runtime_provider.h"
#include "toolkit/widgets/basic.h"

namespace brevane {

std::shared_ptr<const toolkit::Widget> ClickableCustomHolder::build(toolkit::Element &context)
{
    const bool ignoring = RuntimeProvider::of(context) != RuntimeMode::run;
    return toolkit::IgnorePointer::make({.ignoring = ignoring, .child = Component::build(context)});
}

} // namespace brevane
