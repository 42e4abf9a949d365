#include "toolkit/widgets/safe_area.h"

#include "toolkit/material/media_query.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>

namespace brevane::toolkit {

WidgetRef SafeArea::build(BuildContext &context) const
{
    const MediaQueryData media = MediaQuery::of(context);
    EdgeInsets padding = media.padding;
    if (args.maintainBottomViewPadding)
        padding = EdgeInsets::fromLTRB(padding.left(), padding.top(), padding.right(), media.viewPadding.bottom());
    const EdgeInsets &m = args.minimum;
    const EdgeInsets inset = EdgeInsets::fromLTRB(std::max(args.left ? padding.left() : 0.0, m.left()),
                                                  std::max(args.top ? padding.top() : 0.0, m.top()),
                                                  std::max(args.right ? padding.right() : 0.0, m.right()),
                                                  std::max(args.bottom ? padding.bottom() : 0.0, m.bottom()));
    return Padding::make({
        .padding = inset,
        .child = MediaQuery::make({.data = media.removePadding(args.left, args.top, args.right, args.bottom),
                                   .child = args.child}),
    });
}

} // namespace brevane::toolkit
