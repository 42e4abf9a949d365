#pragma once

#include "toolkit/controls/tap_target.h"
#include "toolkit/material/shape_border.h"
#include "toolkit/material/widget_state.h"
#include "toolkit/painting/color.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

class FocusNode;

// A Material 3 checkbox: an 18 x 18 square (corner radius 2, side 2) that is
// outlined when unchecked and filled with a check (or, tristate, a dash for
// null) when checked. A tap calls onChanged with the next value: false ->
// true -> (tristate ? null : false), null -> false. Disabled when onChanged
// is unset. The box is 40 x 40 (48 x 48 padded, plus density).
class Checkbox : public StatefulWidget {
public:
    struct Args {
        Key key{};
        // Null only when tristate; otherwise reported and shown unchecked.
        std::optional<bool> value{};
        bool tristate = false;
        std::function<void(std::optional<bool>)> onChanged{};
        std::optional<int> mouseCursor{};
        std::optional<Color> activeColor{};
        WidgetStateProperty<Color> fillColor{};
        std::optional<Color> checkColor{};
        std::optional<Color> focusColor{}, hoverColor{};
        WidgetStateProperty<Color> overlayColor{};
        std::optional<double> splashRadius{};
        std::optional<MaterialTapTargetSize> materialTapTargetSize{};
        std::optional<VisualDensity> visualDensity{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
        std::optional<ShapeBorder> shape{};
        std::optional<BorderSide> side{};
        bool isError = false;
    };
    explicit Checkbox(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Checkbox>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    static constexpr double kWidth = 18.0;
    const Args args;
};

} // namespace brevane::toolkit
