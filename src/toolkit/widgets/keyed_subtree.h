#pragma once

#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Puts its child under a key of its own (none when the key is empty), so
// the child's element is matched through this widget.
class KeyedSubtree : public StatelessWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
    };
    explicit KeyedSubtree(Args a) : StatelessWidget(std::move(a.key)), child(std::move(a.child)) {}
    static WidgetRef make(Args a) { return std::make_shared<KeyedSubtree>(std::move(a)); }
    WidgetRef build(BuildContext &) const override { return child; }

    const WidgetRef child;
};

} // namespace brevane::toolkit
