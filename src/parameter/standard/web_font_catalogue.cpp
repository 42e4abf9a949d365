#include "parameter/standard/web_font_catalogue.h"

#include "common/app_exception.h"

#include <algorithm>
#include <unordered_map>

namespace brevane {
namespace {

const char *const kFamilies[] = {
#include "parameter/standard/web_font_families.inc"
};

const std::unordered_map<std::string_view, size_t> &positions()
{
    static const auto map = [] {
        std::unordered_map<std::string_view, size_t> m;
        const auto &list = WebFontCatalogue::families();
        for (size_t i = 0; i < list.size(); ++i)
            m.emplace(list[i], i);
        return m;
    }();
    return map;
}

} // namespace

const std::vector<std::string> &WebFontCatalogue::families()
{
    static const std::vector<std::string> list(std::begin(kFamilies), std::end(kFamilies));
    return list;
}

std::optional<size_t> WebFontCatalogue::indexOf(std::string_view family)
{
    const auto &map = positions();
    if (auto it = map.find(family); it != map.end())
        return it->second;
    return std::nullopt;
}

toolkit::TextStyle WebFontCatalogue::getFont(std::string_view family, const std::optional<toolkit::TextStyle> &base)
{
    if (!contains(family))
        throw AppException("Font family \"" + std::string(family) + "\" is not in the web-font catalogue.");
    toolkit::TextStyle style = base.value_or(toolkit::TextStyle{});
    style.fontFamily = QString::fromUtf8(family.data(), qsizetype(family.size()));
    // A family the machine lacks still measures and paints with the default.
    QStringList fallback = style.fontFamilyFallback.value_or(QStringList{});
    if (!fallback.contains(toolkit::TextStyle::defaultFontFamily()))
        fallback.append(toolkit::TextStyle::defaultFontFamily());
    style.fontFamilyFallback = fallback;
    return style;
}

} // namespace brevane
