#pragma once

#include "toolkit/material/theme_data.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Gives the subtree a theme (and the theme's icon colours).
class Theme : public StatelessWidget {
public:
    struct Args {
        Key key{};
        ThemeData data{ThemeData::light()};
        WidgetRef child{};
    };
    explicit Theme(Args a) : StatelessWidget(std::move(a.key)), data(std::move(a.data)), child(std::move(a.child)) {}
    static WidgetRef make(Args a) { return std::make_shared<Theme>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    // The nearest theme; the light baseline when there is none.
    static const ThemeData &of(BuildContext &context);

    const ThemeData data;
    const WidgetRef child;
};

} // namespace brevane::toolkit
