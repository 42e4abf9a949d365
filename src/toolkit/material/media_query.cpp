#include "toolkit/material/media_query.h"

namespace brevane::toolkit {

MediaQueryData MediaQueryData::removePadding(bool left, bool top, bool right, bool bottom) const
{
    MediaQueryData d = *this;
    auto strip = [&](const EdgeInsets &e) {
        return EdgeInsets::fromLTRB(left ? 0 : e.left(), top ? 0 : e.top(), right ? 0 : e.right(),
                                    bottom ? 0 : e.bottom());
    };
    d.padding = strip(padding);
    d.viewPadding = strip(viewPadding);
    return d;
}

const MediaQueryData *MediaQuery::maybeOf(BuildContext &context)
{
    const auto *w = context.dependOnInheritedWidgetOfExactType<MediaQuery>();
    return w ? &w->data : nullptr;
}

MediaQueryData MediaQuery::of(BuildContext &context)
{
    const MediaQueryData *d = maybeOf(context);
    return d ? *d : MediaQueryData{};
}

double MediaQuery::textScaleFactorOf(BuildContext &context)
{
    const auto *scale = context.dependOnInheritedWidgetOfExactType<MediaQueryTextScale>();
    return scale ? scale->textScaleFactor : 1.0;
}

} // namespace brevane::toolkit
