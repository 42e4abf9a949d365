#pragma once

#include "toolkit/controls/tap_target.h"
#include "toolkit/material/widget_state.h"
#include "toolkit/painting/color.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

class FocusNode;

// The drawing and behaviour of a radio button without its value type: a
// ring of radius 8 (side 2) with a dot of radius 4.5 when selected.
class RawRadio : public StatefulWidget {
public:
    struct Args {
        Key key{};
        bool selected = false;
        bool enabled = false;
        // Called on a tap or Enter/Space.
        std::function<void()> onActivate{};
        std::optional<int> mouseCursor{};
        std::optional<Color> activeColor{};
        WidgetStateProperty<Color> fillColor{};
        std::optional<Color> focusColor{}, hoverColor{};
        WidgetStateProperty<Color> overlayColor{};
        std::optional<double> splashRadius{};
        std::optional<MaterialTapTargetSize> materialTapTargetSize{};
        std::optional<VisualDensity> visualDensity{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
    };
    explicit RawRadio(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<RawRadio>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    static constexpr double kOuterRadius = 8.0;
    static constexpr double kInnerRadius = 4.5;
    const Args args;
};

// A Material 3 radio button: selected when `groupValue` equals `value`. A tap
// calls onChanged with `value` (or, when toggleable and already selected,
// with nothing). Disabled when onChanged is unset.
template<typename T>
class Radio : public StatelessWidget {
public:
    struct Args {
        Key key{};
        T value{};
        std::optional<T> groupValue{};
        std::function<void(std::optional<T>)> onChanged{};
        bool toggleable = false;
        std::optional<int> mouseCursor{};
        std::optional<Color> activeColor{};
        WidgetStateProperty<Color> fillColor{};
        std::optional<Color> focusColor{}, hoverColor{};
        WidgetStateProperty<Color> overlayColor{};
        std::optional<double> splashRadius{};
        std::optional<MaterialTapTargetSize> materialTapTargetSize{};
        std::optional<VisualDensity> visualDensity{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
    };
    explicit Radio(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Radio>(std::move(a)); }
    bool selected() const { return args.groupValue && *args.groupValue == args.value; }
    WidgetRef build(BuildContext &) const override
    {
        const bool isSelected = selected();
        auto onChanged = args.onChanged;
        auto value = args.value;
        const bool toggleable = args.toggleable;
        return RawRadio::make({
            .selected = isSelected,
            .enabled = bool(onChanged),
            .onActivate =
                [onChanged, value, toggleable, isSelected] {
                    if (!onChanged)
                        return;
                    if (isSelected && toggleable)
                        onChanged(std::nullopt);
                    else if (!isSelected)
                        onChanged(value);
                },
            .mouseCursor = args.mouseCursor,
            .activeColor = args.activeColor,
            .fillColor = args.fillColor,
            .focusColor = args.focusColor,
            .hoverColor = args.hoverColor,
            .overlayColor = args.overlayColor,
            .splashRadius = args.splashRadius,
            .materialTapTargetSize = args.materialTapTargetSize,
            .visualDensity = args.visualDensity,
            .focusNode = args.focusNode,
            .autofocus = args.autofocus,
        });
    }

    const Args args;
};

} // namespace brevane::toolkit
