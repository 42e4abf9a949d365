#pragma once

#include "toolkit/images/icon_data.h"
#include "toolkit/painting/color.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

// Colour, opacity and size for the icons below.
struct IconThemeData {
    std::optional<Color> color;
    std::optional<double> opacity;
    std::optional<double> size;
    // Fields of `other` that are set win.
    IconThemeData merge(const IconThemeData &other) const;
    // Black, fully opaque, 24.
    static IconThemeData fallback();
    bool operator==(const IconThemeData &) const = default;
};

class IconTheme : public InheritedWidget {
public:
    struct Args {
        Key key{};
        IconThemeData data{};
        WidgetRef child{};
    };
    explicit IconTheme(Args a) : InheritedWidget(std::move(a.key), std::move(a.child)), data(a.data) {}
    static WidgetRef make(Args a) { return std::make_shared<IconTheme>(std::move(a)); }
    // Merges `data` onto the enclosing icon theme.
    static WidgetRef merge(IconThemeData data, WidgetRef child);
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return !(static_cast<const IconTheme &>(old).data == data);
    }
    // The nearest icon theme completed with the fallback.
    static IconThemeData of(BuildContext &context);

    const IconThemeData data;
};

// A glyph of an icon font in a square of `size`, centred.
class Icon : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<IconData> icon{};
        std::optional<double> size{};
        std::optional<Color> color{};
        std::optional<QString> semanticLabel{};
        std::optional<TextDirection> textDirection{};
    };
    explicit Icon(Args a) : StatelessWidget(std::move(a.key)), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Icon>(std::move(a)); }
    static WidgetRef make(const IconData &icon, std::optional<double> size = {}, std::optional<Color> color = {})
    {
        return make(Args{.icon = icon, .size = size, .color = color});
    }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit
