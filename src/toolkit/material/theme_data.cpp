#include "toolkit/material/theme_data.h"

namespace brevane::toolkit {

ThemeData ThemeData::make(Args a)
{
    ThemeData t;
    t.useMaterial3 = a.useMaterial3;
    t.colorScheme = a.colorScheme ? *a.colorScheme
                                  : ColorScheme::fromSeed(a.colorSchemeSeed.value_or(Color(0xFF6750A4)), a.brightness);
    t.brightness = a.colorScheme ? a.colorScheme->brightness : a.brightness;
    const ColorScheme &c = t.colorScheme;
    const bool dark = t.brightness == Brightness::dark;
    // Text is in the scheme's on-surface colour at every size.
    const TextTheme base = TextTheme::material2021().apply(c.onSurface, c.onSurface);
    t.textTheme = a.textTheme ? base.merge(*a.textTheme) : base;
    t.iconTheme = IconThemeData{dark ? Color::white : Color(0xDD000000), 1.0, 24.0};
    t.visualDensity = a.visualDensity.value_or(VisualDensity::standard());
    t.primaryColor = a.primaryColor.value_or(dark ? c.surface : c.primary);
    t.primaryColorLight = a.primaryColorLight.value_or(Color(0xFFBBDEFB));
    t.primaryColorDark = a.primaryColorDark.value_or(Color(0xFF1976D2));
    t.secondaryHeaderColor = a.secondaryHeaderColor.value_or(dark ? Color(0xFF616161) : Color(0xFFE3F2FD));
    t.canvasColor = a.canvasColor.value_or(c.surface);
    t.scaffoldBackgroundColor = a.scaffoldBackgroundColor.value_or(c.surface);
    t.cardColor = a.cardColor.value_or(c.surface);
    t.dividerColor = a.dividerColor.value_or(c.onSurface.withOpacity(0.12));
    t.shadowColor = a.shadowColor.value_or(Color::black);
    t.splashColor = a.splashColor.value_or(dark ? Color(0x40CCCCCC) : Color(0x66C8C8C8));
    t.highlightColor = a.highlightColor.value_or(dark ? Color(0x40CCCCCC) : Color(0x66BCBCBC));
    t.hoverColor = a.hoverColor.value_or(dark ? Color(0x0AFFFFFF) : Color(0x0A000000));
    t.focusColor = a.focusColor.value_or(dark ? Color(0x1FFFFFFF) : Color(0x1F000000));
    t.hintColor = a.hintColor.value_or(dark ? Color(0x99FFFFFF) : Color(0x99000000));
    t.disabledColor = a.disabledColor.value_or(dark ? Color(0x62FFFFFF) : Color(0x61000000));
    t.appBarTheme = a.appBarTheme;
    return t;
}

const ThemeData &ThemeData::light()
{
    static const ThemeData theme = make({});
    return theme;
}

const ThemeData &ThemeData::dark()
{
    static const ThemeData theme = make({.brightness = Brightness::dark});
    return theme;
}

} // namespace brevane::toolkit
