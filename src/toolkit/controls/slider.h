#pragma once

#include "toolkit/material/widget_state.h"
#include "toolkit/painting/color.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

class FocusNode;

// A Material 3 slider: a 4 high track (active part primary, the rest the
// highest surface container) with a round thumb of radius 10, in a box 48
// high that fills the width (144 when unbounded). The track runs from 24
// to width - 24, so the thumb's overlay (radius 24) stays inside.
//
// A tap or a horizontal drag moves the value: onChangeStart with the value
// before, onChanged with each new one, onChangeEnd with the last. With
// divisions the value snaps to min + k * (max - min) / divisions and the
// label (if any) shows above the thumb while it is being moved. The arrow
// keys step by a division (or a tenth). Disabled when onChanged is unset.
class Slider : public StatefulWidget {
public:
    struct Args {
        Key key{};
        double value = 0.0;
        std::optional<double> secondaryTrackValue{};
        std::function<void(double)> onChanged{};
        std::function<void(double)> onChangeStart{};
        std::function<void(double)> onChangeEnd{};
        double min = 0.0;
        double max = 1.0;
        std::optional<int> divisions{};
        QString label{};
        std::optional<Color> activeColor{}, inactiveColor{}, secondaryActiveColor{}, thumbColor{};
        WidgetStateProperty<Color> overlayColor{};
        std::optional<int> mouseCursor{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
    };
    explicit Slider(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Slider>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    static constexpr double kTrackHeight = 4.0;
    static constexpr double kThumbRadius = 10.0;
    static constexpr double kOverlayRadius = 24.0;
    static constexpr double kPreferredWidth = 144.0;
    static constexpr double kHeight = 48.0;
    const Args args;
};

} // namespace brevane::toolkit
