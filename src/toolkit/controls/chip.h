#pragma once

#include "toolkit/controls/tap_target.h"
#include "toolkit/material/shape_border.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

class FocusNode;

// What every chip takes; each kind uses the parts it has.
struct ChipArgs {
    Key key{};
    WidgetRef avatar{};
    WidgetRef label{};
    std::optional<TextStyle> labelStyle{};
    std::optional<EdgeInsets> labelPadding{};
    // The delete button shows when onDeleted is set (Icons cancel, 18).
    WidgetRef deleteIcon{};
    std::function<void()> onDeleted{};
    std::optional<Color> deleteIconColor{};
    QString deleteButtonTooltipMessage = QStringLiteral("Delete");
    std::optional<BorderSide> side{};
    std::optional<ShapeBorder> shape{};
    Clip clipBehavior = Clip::none;
    FocusNode *focusNode = nullptr;
    bool autofocus = false;
    std::optional<Color> backgroundColor{};
    std::optional<EdgeInsets> padding{};
    std::optional<VisualDensity> visualDensity{};
    std::optional<MaterialTapTargetSize> materialTapTargetSize{};
    std::optional<double> elevation{};
    std::optional<Color> shadowColor{}, surfaceTintColor{};
    // Selectable chips (input, choice, filter).
    bool selected = false;
    std::function<void(bool)> onSelected{};
    // Pressable chips (input, action).
    std::function<void()> onPressed{};
    std::optional<Color> selectedColor{}, disabledColor{};
    std::optional<bool> showCheckmark{};
    std::optional<Color> checkmarkColor{};
    bool isEnabled = true;
    QString tooltip{};
};

enum class ChipKind { plain, input, choice, filter, action };

// A compact element: a rounded (8) outlined surface 32 high holding an
// optional avatar (18), the label (labelLarge, 8 padding each side) and an
// optional delete button, in 8 of padding. Selected, it fills with the
// secondary container and, for filter and input chips, shows a check in
// place of (or before) the avatar. A tap presses or toggles it; the delete
// button calls onDeleted. Disabled (isEnabled false, or a selectable chip
// without onSelected / an action chip without onPressed) it dims.
class RawChip : public StatelessWidget {
public:
    RawChip(ChipArgs a, ChipKind kind) : StatelessWidget(a.key), args(std::move(a)), kind(kind) {}
    WidgetRef build(BuildContext &context) const override;
    bool enabled() const;

    const ChipArgs args;
    const ChipKind kind;
};

struct Chip {
    static WidgetRef make(ChipArgs a) { return std::make_shared<RawChip>(std::move(a), ChipKind::plain); }
};
struct InputChip {
    static WidgetRef make(ChipArgs a) { return std::make_shared<RawChip>(std::move(a), ChipKind::input); }
};
struct ChoiceChip {
    static WidgetRef make(ChipArgs a) { return std::make_shared<RawChip>(std::move(a), ChipKind::choice); }
};
struct FilterChip {
    static WidgetRef make(ChipArgs a) { return std::make_shared<RawChip>(std::move(a), ChipKind::filter); }
};
struct ActionChip {
    static WidgetRef make(ChipArgs a) { return std::make_shared<RawChip>(std::move(a), ChipKind::action); }
};

} // namespace brevane::toolkit
