#pragma once

#include "toolkit/editing/form.h"
#include "toolkit/editing/text_field.h"

namespace brevane::toolkit {

// A TextField that is a field of the enclosing Form: its validator's text
// shows as the decoration's error text, onSaved receives the text on
// save(), and reset() puts the initial value back into the field.
class TextFormField : public StatefulWidget {
public:
    struct Args {
        Key key{};
        TextEditingControllerRef controller{};
        // Used only without a controller.
        QString initialValue{};
        FocusNode *focusNode = nullptr;
        InputDecoration decoration{};
        std::optional<TextStyle> style{};
        TextAlign textAlign = TextAlign::start;
        bool readOnly = false;
        bool autofocus = false;
        bool obscureText = false;
        std::optional<int> maxLines = 1;
        std::optional<int> minLines{};
        std::optional<int> maxLength{};
        MaxLengthEnforcement maxLengthEnforcement = MaxLengthEnforcement::enforced;
        std::function<void(const QString &)> onChanged{};
        std::function<void()> onEditingComplete{};
        std::function<void(const QString &)> onFieldSubmitted{};
        std::function<void(const QString &)> onSaved{};
        std::function<std::optional<QString>(const QString &)> validator{};
        std::vector<TextInputFormatterRef> inputFormatters{};
        std::optional<bool> enabled{};
        AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
        std::optional<QString> forceErrorText{};
        std::function<void()> onTap{};
    };
    explicit TextFormField(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<TextFormField>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit
