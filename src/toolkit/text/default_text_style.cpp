#include "toolkit/text/default_text_style.h"

#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

DefaultTextStyle::DefaultTextStyle(Args a)
    : InheritedWidget(std::move(a.key), std::move(a.child)), style(std::move(a.style)), textAlign(a.textAlign),
      softWrap(a.softWrap), overflow(a.overflow), maxLines(a.maxLines ? std::optional<int>(std::max(1, *a.maxLines)) : std::nullopt),
      textWidthBasis(a.textWidthBasis)
{
}

bool DefaultTextStyle::updateShouldNotify(const InheritedWidget &old) const
{
    const auto &o = static_cast<const DefaultTextStyle &>(old);
    return !(o.style == style) || o.textAlign != textAlign || o.softWrap != softWrap || o.overflow != overflow
        || o.maxLines != maxLines || o.textWidthBasis != textWidthBasis;
}

const DefaultTextStyle &DefaultTextStyle::fallback()
{
    static const auto instance = std::make_shared<DefaultTextStyle>(Args{});
    return *instance;
}

const DefaultTextStyle &DefaultTextStyle::of(BuildContext &context)
{
    const auto *d = context.dependOnInheritedWidgetOfExactType<DefaultTextStyle>();
    return d ? *d : fallback();
}

WidgetRef DefaultTextStyle::merge(MergeArgs a)
{
    return Builder::make({.builder = [a = std::move(a)](BuildContext &context) {
        const DefaultTextStyle &parent = DefaultTextStyle::of(context);
        return DefaultTextStyle::make({.key = a.key,
                                       .style = parent.style.merge(a.style),
                                       .textAlign = a.textAlign ? a.textAlign : parent.textAlign,
                                       .softWrap = a.softWrap.value_or(parent.softWrap),
                                       .overflow = a.overflow.value_or(parent.overflow),
                                       .maxLines = a.maxLines ? a.maxLines : parent.maxLines,
                                       .textWidthBasis = parent.textWidthBasis,
                                       .child = a.child});
    }});
}

} // namespace brevane::toolkit
