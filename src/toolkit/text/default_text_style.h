#pragma once

#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

// The text style, alignment and line rules that Text widgets below use when
// they do not set their own.
class DefaultTextStyle : public InheritedWidget {
public:
    struct Args {
        Key key{};
        TextStyle style{};
        std::optional<TextAlign> textAlign{};
        bool softWrap = true;
        TextOverflow overflow = TextOverflow::clip;
        std::optional<int> maxLines{};
        TextWidthBasis textWidthBasis = TextWidthBasis::parent;
        WidgetRef child{};
    };
    explicit DefaultTextStyle(Args a);
    static WidgetRef make(Args a) { return std::make_shared<DefaultTextStyle>(std::move(a)); }
    // Merges onto the enclosing default: style fields and whatever else is set.
    struct MergeArgs {
        Key key{};
        std::optional<TextStyle> style{};
        std::optional<TextAlign> textAlign{};
        std::optional<bool> softWrap{};
        std::optional<TextOverflow> overflow{};
        std::optional<int> maxLines{};
        WidgetRef child{};
    };
    static WidgetRef merge(MergeArgs a);

    bool updateShouldNotify(const InheritedWidget &old) const override;

    // The nearest default; with none, an empty style (engine defaults).
    static const DefaultTextStyle &of(BuildContext &context);
    static const DefaultTextStyle &fallback();

    const TextStyle style;
    const std::optional<TextAlign> textAlign;
    const bool softWrap;
    const TextOverflow overflow;
    const std::optional<int> maxLines;
    const TextWidthBasis textWidthBasis;
};

} // namespace brevane::toolkit
