#pragma once

#include "toolkit/text/text_span.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

// A paragraph of spans with explicit settings; it does not read the
// default text style.
class RichText : public LeafRenderObjectWidget {
public:
    struct Args {
        Key key{};
        TextSpan text{};
        TextAlign textAlign = TextAlign::start;
        std::optional<TextDirection> textDirection{};
        bool softWrap = true;
        TextOverflow overflow = TextOverflow::clip;
        double textScaleFactor = 1.0;
        std::optional<int> maxLines{};
        TextWidthBasis textWidthBasis = TextWidthBasis::parent;
    };
    explicit RichText(Args a) : LeafRenderObjectWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<RichText>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// A run of text in one style, completed from the enclosing DefaultTextStyle
// and the media's text scale.
class Text : public StatelessWidget {
public:
    struct Args {
        Key key{};
        QString data{};
        // Shown instead of `data` when set (Text.rich).
        std::optional<TextSpan> textSpan{};
        std::optional<TextStyle> style{};
        std::optional<TextAlign> textAlign{};
        std::optional<TextDirection> textDirection{};
        std::optional<bool> softWrap{};
        std::optional<TextOverflow> overflow{};
        std::optional<double> textScaleFactor{};
        std::optional<int> maxLines{};
        std::optional<QString> semanticsLabel{};
        std::optional<TextWidthBasis> textWidthBasis{};
    };
    explicit Text(Args a) : StatelessWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Text>(std::move(a)); }
    static WidgetRef make(const QString &data, std::optional<TextStyle> style = {})
    {
        return make(Args{.data = data, .style = std::move(style)});
    }
    static WidgetRef rich(TextSpan span) { return rich(std::move(span), Args{}); }
    static WidgetRef rich(TextSpan span, Args a)
    {
        a.textSpan = std::move(span);
        return make(std::move(a));
    }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit
