#pragma once

#include "toolkit/painting/edge_insets.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Insets its child by the parts of the surface that system bars, notches
// and rounded corners cover (MediaQuery's padding), on the chosen sides and
// at least by `minimum`. The child sees that padding removed, so nested safe
// areas do not pad twice.
class SafeArea : public StatelessWidget {
public:
    struct Args {
        Key key{};
        bool left = true;
        bool top = true;
        bool right = true;
        bool bottom = true;
        EdgeInsets minimum{};
        // Keep the bottom padding while a keyboard covers it.
        bool maintainBottomViewPadding = false;
        WidgetRef child{};
    };
    explicit SafeArea(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SafeArea>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit
