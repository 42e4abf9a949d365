#pragma once

#include "toolkit/editing/editable_text.h"
#include "toolkit/material/input_decorator.h"

namespace brevane::toolkit {

// A Material text field: an EditableText inside an InputDecorator, styled
// by the theme (bodyLarge text in onSurface, a primary caret, the error
// colour with an error). With maxLength it counts characters in the
// counter ("3/10") and limits input as maxLengthEnforcement says; text
// over the limit (enforcement none) shows the error state.
class TextField : public StatefulWidget {
public:
    struct Args {
        Key key{};
        TextEditingControllerRef controller{};
        FocusNode *focusNode = nullptr;
        std::optional<InputDecoration> decoration = InputDecoration{};
        std::optional<TextStyle> style{};
        TextAlign textAlign = TextAlign::start;
        bool readOnly = false;
        std::optional<bool> showCursor{};
        bool autofocus = false;
        bool obscureText = false;
        QChar obscuringCharacter = QChar(0x2022);
        std::optional<int> maxLines = 1;
        std::optional<int> minLines{};
        std::optional<int> maxLength{};
        MaxLengthEnforcement maxLengthEnforcement = MaxLengthEnforcement::enforced;
        std::function<void(const QString &)> onChanged{};
        std::function<void()> onEditingComplete{};
        std::function<void(const QString &)> onSubmitted{};
        std::vector<TextInputFormatterRef> inputFormatters{};
        std::optional<bool> enabled{};
        double cursorWidth = 2.0;
        std::optional<double> cursorHeight{};
        double cursorRadius = 0;
        std::optional<Color> cursorColor{};
        bool enableInteractiveSelection = true;
        std::function<void()> onTap{};
    };
    explicit TextField(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<TextField>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit
