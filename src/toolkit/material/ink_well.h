#pragma once

#include "toolkit/gestures/tap.h"
#include "toolkit/material/shape_border.h"
#include "toolkit/material/widget_state.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/widgets/framework.h"

#include <chrono>
#include <optional>

namespace brevane::toolkit {

class FocusNode;

// The ripple timings: a splash grows slowly while the press is unconfirmed,
// then quickly to its full radius once confirmed, fading out at the end.
namespace ink {
inline constexpr std::chrono::milliseconds kFadeInDuration{75};
inline constexpr std::chrono::milliseconds kUnconfirmedRippleDuration{1000};
inline constexpr std::chrono::milliseconds kRadiusDuration{225};
inline constexpr std::chrono::milliseconds kFadeOutDuration{375};
inline constexpr std::chrono::milliseconds kCancelDuration{75};
inline constexpr std::chrono::milliseconds kPressedHighlightFadeDuration{200};
inline constexpr std::chrono::milliseconds kHoverHighlightFadeDuration{50};
// The splash radius of an uncontained response without a radius.
inline constexpr double kDefaultSplashRadius = 35.0;
} // namespace ink

enum class InkHighlightType { pressed, hover, focus };

// An area of a Material that responds to touch: a splash grows from the
// pointer on the nearest Material (under the content), and highlights show
// the pressed, hovered and focused states. It is enabled when any tap, double
// tap or long press callback is set; disabled it shows nothing and reacts to
// nothing. Enter and Space on the focused response activate it like a tap.
//
// An InkResponse's splash may spread beyond its box (a circle of `radius`
// around the pointer); an InkWell's is clipped to its box (or customBorder /
// borderRadius).
class InkResponse : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
        std::function<void()> onTap{};
        std::function<void(const TapDownDetails &)> onTapDown{};
        std::function<void(const TapUpDetails &)> onTapUp{};
        std::function<void()> onTapCancel{};
        std::function<void()> onDoubleTap{};
        std::function<void()> onLongPress{};
        std::function<void()> onSecondaryTap{};
        std::function<void(const TapDownDetails &)> onSecondaryTapDown{};
        std::function<void(const TapUpDetails &)> onSecondaryTapUp{};
        std::function<void()> onSecondaryTapCancel{};
        // The pressed highlight came or went.
        std::function<void(bool)> onHighlightChanged{};
        std::function<void(bool)> onHover{};
        std::function<void(bool)> onFocusChange{};
        // A Qt::CursorShape; unset shows the pointing hand while enabled.
        std::optional<int> mouseCursor{};
        bool containedInkWell = false;
        BoxShape highlightShape = BoxShape::circle;
        std::optional<double> radius{};
        std::optional<BorderRadius> borderRadius{};
        std::optional<ShapeBorder> customBorder{};
        std::optional<Color> focusColor{}, hoverColor{}, highlightColor{}, splashColor{};
        // Wins over the colours above: pressed (splash and highlight),
        // hovered and focused.
        std::optional<WidgetStateProperty<Color>> overlayColor{};
        bool enableFeedback = true;
        FocusNode *focusNode = nullptr;
        bool canRequestFocus = true;
        bool autofocus = false;
        // When false the response does not set up focus (an enclosing
        // widget handles it).
        bool focusable = true;
    };
    explicit InkResponse(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<InkResponse>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    bool enabled() const
    {
        return args.onTap || args.onTapDown || args.onTapUp || args.onDoubleTap || args.onLongPress
            || args.onSecondaryTap || args.onSecondaryTapDown || args.onSecondaryTapUp;
    }

    const Args args;
};

// A rectangular InkResponse: the splash is clipped to the box and the
// highlight fills it.
class InkWell : public InkResponse {
public:
    explicit InkWell(Args a) : InkResponse(contained(std::move(a))) {}
    static WidgetRef make(Args a) { return std::make_shared<InkWell>(std::move(a)); }

private:
    static Args contained(Args a)
    {
        a.containedInkWell = true;
        a.highlightShape = BoxShape::rectangle;
        return a;
    }
};

// A colour painted on the nearest Material, below its ink splashes (so a
// coloured tile still shows the splash of an InkWell inside it).
class Ink : public StatefulWidget {
public:
    struct Args {
        Key key{};
        std::optional<Color> color{};
        std::optional<BorderRadius> borderRadius{};
        std::optional<EdgeInsets> padding{};
        std::optional<double> width{}, height{};
        WidgetRef child{};
    };
    explicit Ink(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Ink>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit
