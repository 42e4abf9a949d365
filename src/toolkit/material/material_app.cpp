#include "toolkit/material/material_app.h"

#include "toolkit/material/scaffold_messenger.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/theme.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

TextStyle MaterialApp::errorTextStyle()
{
    TextStyle s;
    s.color = Color(0xD0FF0000);
    s.fontFamily = QStringLiteral("monospace");
    s.fontSize = 48.0;
    s.fontWeight = FontWeight::w900;
    s.decoration = TextDecoration::underline();
    s.decorationColor = Color(0xFFFFFF00);
    s.decorationStyle = TextDecorationStyle::double_;
    return s;
}

const ThemeData &MaterialApp::themeFor(Brightness platformBrightness) const
{
    // The dark theme only when there is one and the mode asks for it.
    const bool dark = args.darkTheme
        && (args.themeMode == ThemeMode::dark
            || (args.themeMode == ThemeMode::system && platformBrightness == Brightness::dark));
    if (dark)
        return *args.darkTheme;
    return args.theme ? *args.theme : ThemeData::light();
}

WidgetRef MaterialApp::build(BuildContext &context) const
{
    const MediaQueryData *media = MediaQuery::maybeOf(context);
    const ThemeData &theme = themeFor(media ? media->platformBrightness : Brightness::light);
    WidgetRef content = args.home ? args.home : SizedBox::expand();
    if (args.builder) {
        WidgetRef inner = content;
        auto builder = args.builder;
        content = Builder::make({.builder = [builder, inner](BuildContext &c) { return builder(c, inner); }});
    }
    content = ScaffoldMessenger::make({.child = content});
    content = DefaultTextStyle::make({.style = errorTextStyle(), .child = content});
    content = Theme::make({.data = theme, .child = content});
    return Directionality::make({.textDirection = TextDirection::ltr, .child = content});
}

} // namespace brevane::toolkit
