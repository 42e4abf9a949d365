#pragma once

#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Turns drags and wheel steps on its viewport into the controller's
// motion, and that motion into scroll notifications sent up the tree from
// here (metrics notifications after the frame that changed them).
class Scrollable : public StatefulWidget {
public:
    struct Args {
        Key key{};
        ScrollController *controller = nullptr;
        AxisDirection axisDirection = AxisDirection::down;
        WidgetRef viewport{};
    };
    explicit Scrollable(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Scrollable>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit
