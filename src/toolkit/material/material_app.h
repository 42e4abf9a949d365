#pragma once

#include "toolkit/material/theme_data.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

enum class ThemeMode { system, light, dark };

// The root of a Material app: direction, theme (light or dark by the theme
// mode and the platform's brightness), the app's default text style (the
// loud error style for text that is not on a Material) and the home page.
// `home` is the page shown (under a ScaffoldMessenger); routes are added by
// the navigation layer.
class MaterialApp : public StatelessWidget {
public:
    struct Args {
        Key key{};
        QString title{};
        std::optional<Color> color{};
        std::optional<ThemeData> theme{};
        std::optional<ThemeData> darkTheme{};
        ThemeMode themeMode = ThemeMode::system;
        WidgetRef home{};
        // Wraps what the app shows (below theme and media).
        std::function<WidgetRef(BuildContext &, WidgetRef child)> builder{};
    };
    explicit MaterialApp(Args a) : StatelessWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<MaterialApp>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    // The theme the app shows under `brightness` of the platform.
    const ThemeData &themeFor(Brightness platformBrightness) const;
    // The style of text outside any Material.
    static TextStyle errorTextStyle();

    const Args args;
};

} // namespace brevane::toolkit
