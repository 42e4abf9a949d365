#include "toolkit/text/text_span.h"

namespace brevane::toolkit {

QString TextSpan::toPlainText() const
{
    QString out;
    visitTextSpans(TextStyle{}, [&out](const TextSpan &span, const TextStyle &, int) { out += *span.text; });
    return out;
}

void TextSpan::visitTextSpans(const TextStyle &base,
                              const std::function<void(const TextSpan &, const TextStyle &, int)> &visitor) const
{
    int offset = 0;
    std::function<void(const TextSpan &, const TextStyle &)> walk = [&](const TextSpan &span, const TextStyle &parent) {
        const TextStyle style = parent.merge(span.style);
        if (span.text && !span.text->isEmpty()) {
            visitor(span, style, offset);
            offset += int(span.text->size());
        }
        for (const TextSpan &child : span.children)
            walk(child, style);
    };
    walk(*this, base);
}

bool TextSpan::sameLayout(const TextSpan &other) const
{
    return text == other.text && style == other.style && children.size() == other.children.size()
        && std::equal(children.begin(), children.end(), other.children.begin(),
                      [](const TextSpan &a, const TextSpan &b) { return a.sameLayout(b); });
}

} // namespace brevane::toolkit
