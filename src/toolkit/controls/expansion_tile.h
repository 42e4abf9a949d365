#pragma once

#include "toolkit/controls/list_tile.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/widgets/flex.h"

#include <chrono>
#include <optional>

namespace brevane::toolkit {

class ExpansionTileState;

// Opens and closes an ExpansionTile from code.
class ExpansionTileController {
public:
    ExpansionTileController() = default;
    ExpansionTileController(const ExpansionTileController &) = delete;
    ExpansionTileController &operator=(const ExpansionTileController &) = delete;
    ~ExpansionTileController();

    // False (and expand/collapse do nothing) while no tile uses it.
    bool isExpanded() const;
    void expand();
    void collapse();

private:
    friend class ExpansionTileState;
    ExpansionTileState *m_state = nullptr;
};

enum class ListTileControlAffinity { leading, trailing, platform };

// A ListTile that shows or hides its children below it. Tapping the tile
// (or the controller) toggles it: the children grow from (or shrink to)
// nothing over 200 ms (ease in) while the expand icon turns half a turn.
// Closed, the children are removed unless maintainState keeps them
// offstage. Material 3 colours: the icon is primary when open and
// onSurfaceVariant when closed; text onSurface.
class ExpansionTile : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetRef leading{};
        WidgetRef title{};
        WidgetRef subtitle{};
        std::function<void(bool)> onExpansionChanged{};
        WidgetList children{};
        WidgetRef trailing{};
        bool showTrailingIcon = true;
        bool initiallyExpanded = false;
        bool maintainState = false;
        std::optional<EdgeInsets> tilePadding{};
        std::optional<CrossAxisAlignment> expandedCrossAxisAlignment{};
        std::optional<Alignment> expandedAlignment{};
        std::optional<EdgeInsets> childrenPadding{};
        std::optional<Color> backgroundColor{}, collapsedBackgroundColor{};
        std::optional<Color> textColor{}, collapsedTextColor{};
        std::optional<Color> iconColor{}, collapsedIconColor{};
        Clip clipBehavior = Clip::none;
        ListTileControlAffinity controlAffinity = ListTileControlAffinity::platform;
        ExpansionTileController *controller = nullptr;
        std::optional<bool> dense{};
        std::optional<VisualDensity> visualDensity{};
        bool enabled = true;
    };
    explicit ExpansionTile(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ExpansionTile>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    static constexpr std::chrono::milliseconds kExpandDuration{200};
    const Args args;
};

} // namespace brevane::toolkit
