#include "toolkit/material/theme.h"

namespace brevane::toolkit {

namespace {
class InheritedTheme : public InheritedWidget {
public:
    InheritedTheme(ThemeData data, WidgetRef child) : InheritedWidget({}, std::move(child)), data(std::move(data)) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return !(static_cast<const InheritedTheme &>(old).data == data);
    }
    const ThemeData data;
};
} // namespace

WidgetRef Theme::build(BuildContext &) const
{
    return std::make_shared<InheritedTheme>(data, IconTheme::make({.data = data.iconTheme, .child = child}));
}

const ThemeData &Theme::of(BuildContext &context)
{
    const auto *theme = context.dependOnInheritedWidgetOfExactType<InheritedTheme>();
    return theme ? theme->data : ThemeData::light();
}

} // namespace brevane::toolkit
