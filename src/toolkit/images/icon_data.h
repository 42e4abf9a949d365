#pragma once

#include <QtCore/QString>

#include <optional>

namespace brevane::toolkit {

// One glyph of an icon font, chosen by code point.
struct IconData {
    char32_t codePoint = 0;
    QString fontFamily = QStringLiteral("Material Icons");
    // Mirrored in right-to-left text (arrows and the like).
    bool matchTextDirection = false;
    bool operator==(const IconData &) const = default;
};

// Glyphs of the Material icon font the toolkit itself uses; any other one is
// found by name (the font's own ligature names, such as "home").
namespace Icons {
inline const IconData add{0xe145};
inline const IconData arrowBack{0xe5c4, QStringLiteral("Material Icons"), true};
inline const IconData brokenImage{0xe3ad};
inline const IconData close{0xe5cd};
inline const IconData error{0xe000};
inline const IconData image{0xe3f4};
inline const IconData menu{0xe5d2};
inline const IconData moreVert{0xe5d4};
inline const IconData person{0xe7fd};

// The glyph of a Material icon name; none when the font has no such icon
// or its name table cannot be read.
std::optional<IconData> byName(const QString &name);
} // namespace Icons

} // namespace brevane::toolkit
