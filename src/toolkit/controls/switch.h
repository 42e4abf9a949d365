#pragma once

#include "toolkit/controls/tap_target.h"
#include "toolkit/material/widget_state.h"
#include "toolkit/painting/color.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

class FocusNode;

// A Material 3 switch: a 52 x 32 stadium track with a round thumb that
// slides over 20 between the ends as the position animates (200 ms). The
// thumb is 16 across when off, 24 when on and 28 while pressed. A tap
// toggles; dragging the thumb moves it and, on release, the value becomes
// whichever half it is in. Disabled when onChanged is unset. The box is
// 60 x 40 (60 x 48 padded).
class Switch : public StatefulWidget {
public:
    struct Args {
        Key key{};
        bool value = false;
        std::function<void(bool)> onChanged{};
        // The track when on (Material 3).
        std::optional<Color> activeColor{};
        std::optional<Color> activeTrackColor{}, inactiveThumbColor{}, inactiveTrackColor{};
        WidgetStateProperty<Color> thumbColor{}, trackColor{}, trackOutlineColor{};
        WidgetStateProperty<Color> overlayColor{};
        std::optional<Color> focusColor{}, hoverColor{};
        std::optional<double> splashRadius{};
        std::optional<MaterialTapTargetSize> materialTapTargetSize{};
        std::optional<int> mouseCursor{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
    };
    explicit Switch(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Switch>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    static constexpr double kTrackWidth = 52.0;
    static constexpr double kTrackHeight = 32.0;
    static constexpr double kThumbTravel = kTrackWidth - kTrackHeight;
    const Args args;
};

} // namespace brevane::toolkit
