#pragma once

#include "toolkit/text/text_style.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brevane::toolkit {

class GestureRecognizer;

// A run of text with a style, followed by its children; styles inherit down
// the tree. The recognizer (built by the gesture layer) receives pointer
// events that land on this span's text.
struct TextSpan {
    std::optional<QString> text{};
    std::optional<TextStyle> style{};
    std::vector<TextSpan> children{};
    std::shared_ptr<GestureRecognizer> recognizer{};
    std::optional<QString> semanticsLabel{};

    // The text of this span and its children, in order.
    QString toPlainText() const;
    // Calls `visitor` with each span that has text, its resolved style on
    // top of `base`, and its offset in the plain text.
    void visitTextSpans(const TextStyle &base,
                        const std::function<void(const TextSpan &, const TextStyle &, int offset)> &visitor) const;

    // Layout-relevant equality (recognizers do not change layout).
    bool sameLayout(const TextSpan &other) const;
    bool operator==(const TextSpan &other) const
    {
        return sameLayout(other) && recognizer == other.recognizer && semanticsLabel == other.semanticsLabel;
    }
};

} // namespace brevane::toolkit
