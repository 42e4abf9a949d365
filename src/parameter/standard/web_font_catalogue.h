#pragma once

#include "toolkit/text/text_style.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane {

// The catalogue of web fonts that text styles may name. Exported apps load
// these families at run time; the preview asks for them by name and lets the
// platform substitute the toolkit's default family when one is not installed.
class WebFontCatalogue {
public:
    // Every family, in the catalogue's own order. Stored projects keep a
    // family as its position here.
    static const std::vector<std::string> &families();
    static std::optional<size_t> indexOf(std::string_view family);
    static bool contains(std::string_view family) { return indexOf(family).has_value(); }

    // `base` (or an empty style) in `family`. Throws AppException for a
    // family the catalogue does not hold.
    static toolkit::TextStyle getFont(std::string_view family,
                                      const std::optional<toolkit::TextStyle> &base = std::nullopt);
};

} // namespace brevane
