#pragma once

#include "toolkit/images/icon_data.h"
#include "toolkit/widgets/framework.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brevane {

// One glyph of the Ionicons set's name map.
struct IoniconGlyph {
    const char *name;
    char32_t codePoint;
};

// One Material icon name with the styles the generated app declares for it
// (bits of MaterialGlyph::Style).
struct MaterialGlyph {
    enum Style : unsigned { filled = 1, sharp = 2, rounded = 4, outlined = 8 };
    const char *name;
    char32_t codePoint;
    unsigned styles;
};

// An insertion-ordered map from icon key to glyph. Setting a key that is
// already there replaces its glyph and keeps its place.
class IconCatalogue {
public:
    struct Entry {
        std::string key;
        toolkit::IconData icon;
    };

    void set(const std::string &key, const toolkit::IconData &icon);
    const toolkit::IconData *find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const std::vector<Entry> &entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

inline const QString kIoniconsFontFamily = QStringLiteral("Ionicons");

// Builds the catalogue in its two steps: the Ionicons names in their map's
// order, then each Material name in declaration order with its styles
// (filled, sharp, rounded, outlined), Material glyphs replacing shared keys.
// Styles the icon font on this machine lacks show the filled glyph.
IconCatalogue buildIconCatalogue(const std::vector<IoniconGlyph> &ionicons, const std::vector<MaterialGlyph> &material);

// The shared catalogue, built at its first read; never changed after.
// Reading it registers the Ionicons font for the preview.
const IconCatalogue &iconOptions();

// Registers the embedded Ionicons font once a GUI application exists; true
// once that was tried.
bool ensureIoniconsFont();

// The Ionicons set's own name map (the names generated code writes with
// the prefix "Ionicons.").
const std::unordered_map<std::string, char32_t> &ioniconsNameMap();

// The code of an icon key: "Ionicons." for a name of the Ionicons map,
// else "Icons.", followed by the key.
std::string iconCode(const std::string &key);
// The picker's view of a key: the icon of its glyph at the default size; an
// empty icon (no glyph) for a key the catalogue does not hold.
toolkit::WidgetRef iconClue(const std::string &key);

// The key of an icon code: the text after its first ".", or the whole code.
std::string iconKeyFromCode(const std::string &code);

} // namespace brevane
