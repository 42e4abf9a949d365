#pragma once

#include "toolkit/painting/color.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/box_constraints.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

// The line around or under a text field.
class InputBorder {
public:
    enum class Kind { none, underline, outline };

    static InputBorder none() { return InputBorder(Kind::none, BorderSide::none(), 0, 0); }
    // A line along the bottom; the top corners are rounded when filled.
    static InputBorder underline(BorderSide side = {}, double radius = 4.0)
    {
        return InputBorder(Kind::underline, side, radius, 0);
    }
    // A rounded rectangle with a gap in its top edge for the floating label.
    static InputBorder outline(BorderSide side = {}, double radius = 4.0, double gapPadding = 4.0)
    {
        return InputBorder(Kind::outline, side, radius, gapPadding);
    }

    Kind kind() const { return m_kind; }
    bool isOutline() const { return m_kind == Kind::outline; }
    const BorderSide &borderSide() const { return m_side; }
    double radius() const { return m_radius; }
    double gapPadding() const { return m_gapPadding; }
    InputBorder copyWithSide(const BorderSide &side) const { return InputBorder(m_kind, side, m_radius, m_gapPadding); }
    bool operator==(const InputBorder &) const = default;

private:
    InputBorder(Kind kind, BorderSide side, double radius, double gapPadding)
        : m_kind(kind), m_side(side), m_radius(radius), m_gapPadding(gapPadding) {}
    Kind m_kind;
    BorderSide m_side;
    double m_radius;
    double m_gapPadding;
};

enum class FloatingLabelBehavior { never, auto_, always };

// What is drawn around a text field. Unset colours, styles and borders come
// from the theme (Material 3: underline border, onSurfaceVariant label and
// hint, primary when focused, error colour with an error).
struct InputDecoration {
    WidgetRef icon{};
    std::optional<Color> iconColor{};
    WidgetRef label{};
    std::optional<QString> labelText{};
    std::optional<TextStyle> labelStyle{};
    std::optional<TextStyle> floatingLabelStyle{};
    std::optional<QString> helperText{};
    std::optional<TextStyle> helperStyle{};
    std::optional<QString> hintText{};
    std::optional<TextStyle> hintStyle{};
    std::optional<int> hintMaxLines{};
    std::optional<QString> errorText{};
    WidgetRef error{};
    std::optional<TextStyle> errorStyle{};
    std::optional<int> errorMaxLines{};
    FloatingLabelBehavior floatingLabelBehavior = FloatingLabelBehavior::auto_;
    bool isCollapsed = false;
    bool isDense = false;
    std::optional<EdgeInsets> contentPadding{};
    WidgetRef prefixIcon{};
    WidgetRef prefix{};
    std::optional<QString> prefixText{};
    std::optional<TextStyle> prefixStyle{};
    std::optional<Color> prefixIconColor{};
    // In place of the 48 x 48 minimum around the prefix icon.
    std::optional<BoxConstraints> prefixIconConstraints{};
    WidgetRef suffixIcon{};
    WidgetRef suffix{};
    std::optional<QString> suffixText{};
    std::optional<TextStyle> suffixStyle{};
    std::optional<Color> suffixIconColor{};
    std::optional<BoxConstraints> suffixIconConstraints{};
    WidgetRef counter{};
    std::optional<QString> counterText{};
    std::optional<TextStyle> counterStyle{};
    bool filled = false;
    std::optional<Color> fillColor{};
    std::optional<InputBorder> errorBorder{};
    std::optional<InputBorder> focusedBorder{};
    std::optional<InputBorder> focusedErrorBorder{};
    std::optional<InputBorder> disabledBorder{};
    std::optional<InputBorder> enabledBorder{};
    std::optional<InputBorder> border{};
    bool enabled = true;
    bool alignLabelWithHint = false;

    bool hasError() const { return errorText.has_value() || error != nullptr; }
};

// Draws an InputDecoration around a field. The label rests where the text
// goes and floats above it (scaled to three quarters) when the field is
// focused or holds text, animated over 167 ms.
//
// Layout:
//  1. The icon sits before the container; prefix and suffix icons are at
//     least 48 x 48 (or within their own constraints) at its ends; the prefix and suffix texts lie next to the
//     input, which takes the width left over.
//  2. The container is the content padding, the floating label's height
//     (underline borders with a label), and the tallest of input, hint,
//     prefix and suffix; at least 48 high unless dense or collapsed, with
//     outlined fields centring their input in the extra space.
//  3. The helper or error text and the counter form a line 4 below.
class InputDecorator : public StatefulWidget {
public:
    struct Args {
        Key key{};
        InputDecoration decoration{};
        std::optional<TextStyle> baseStyle{};
        bool isFocused = false;
        bool isHovering = false;
        bool isEmpty = false;
        WidgetRef child{};
    };
    explicit InputDecorator(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<InputDecorator>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

// Where each part of a decoration sits, for the render object's children.
enum class DecorationSlot { icon, input, label, hint, prefix, suffix, prefixIcon, suffixIcon, helperError, counter };

} // namespace brevane::toolkit
