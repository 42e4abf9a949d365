#include "toolkit/text/text.h"

#include "toolkit/material/media_query.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

std::unique_ptr<RenderObject> RichText::createRenderObject(BuildContext &context) const
{
    return std::make_unique<RenderParagraph>(args.text, args.textAlign,
                                             args.textDirection.value_or(Directionality::of(context)), args.softWrap,
                                             args.overflow, args.textScaleFactor, args.maxLines, args.textWidthBasis);
}

void RichText::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    auto &p = static_cast<RenderParagraph &>(renderObject);
    p.setText(args.text);
    p.setTextAlign(args.textAlign);
    p.setTextDirection(args.textDirection.value_or(Directionality::of(context)));
    p.setSoftWrap(args.softWrap);
    p.setOverflow(args.overflow);
    p.setTextScaleFactor(args.textScaleFactor);
    p.setMaxLines(args.maxLines);
    p.setTextWidthBasis(args.textWidthBasis);
}

WidgetRef Text::build(BuildContext &context) const
{
    const DefaultTextStyle &defaults = DefaultTextStyle::of(context);
    TextStyle effective = defaults.style.merge(args.style);
    TextSpan span;
    span.style = effective;
    if (args.textSpan)
        span.children.push_back(*args.textSpan);
    else
        span.text = args.data;
    span.semanticsLabel = args.semanticsLabel;
    return RichText::make({.text = std::move(span),
                           .textAlign = args.textAlign.value_or(defaults.textAlign.value_or(TextAlign::start)),
                           .textDirection = args.textDirection,
                           .softWrap = args.softWrap.value_or(defaults.softWrap),
                           .overflow = args.overflow.value_or(effective.overflow.value_or(defaults.overflow)),
                           .textScaleFactor = args.textScaleFactor.value_or(MediaQuery::textScaleFactorOf(context)),
                           .maxLines = args.maxLines ? args.maxLines : defaults.maxLines,
                           .textWidthBasis = args.textWidthBasis.value_or(defaults.textWidthBasis)});
}

} // namespace brevane::toolkit
