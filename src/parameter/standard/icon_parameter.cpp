#include "parameter/standard/icon_parameter.h"

#include "toolkit/images/icon.h"

namespace brevane {

namespace {
#include "parameter/standard/icon_catalogue_data.inc"

std::vector<IoniconGlyph> shippedIonicons()
{
    std::vector<IoniconGlyph> result;
    for (const auto &g : kIoniconGlyphs)
        if (g.name)
            result.push_back(g);
    return result;
}

std::vector<MaterialGlyph> shippedMaterial()
{
    return {std::begin(kMaterialGlyphs), std::end(kMaterialGlyphs)};
}
} // namespace

void IconCatalogue::set(const std::string &key, const toolkit::IconData &icon)
{
    if (auto it = index_.find(key); it != index_.end()) {
        entries_[it->second].icon = icon;
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.push_back({key, icon});
}

const toolkit::IconData *IconCatalogue::find(std::string_view key) const
{
    const auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].icon;
}

IconCatalogue buildIconCatalogue(const std::vector<IoniconGlyph> &ionicons, const std::vector<MaterialGlyph> &material)
{
    IconCatalogue catalogue;
    for (const auto &g : ionicons)
        catalogue.set(g.name, toolkit::IconData{g.codePoint, kIoniconsFontFamily});
    for (const auto &g : material) {
        const std::string name = g.name;
        // A name kept off a reserved word ("class_") drops the underscore in
        // its style keys.
        std::string base = name;
        if (!base.empty() && base.back() == '_')
            base.pop_back();
        const toolkit::IconData icon{g.codePoint};
        if (g.styles & MaterialGlyph::filled)
            catalogue.set(name, icon);
        if (g.styles & MaterialGlyph::sharp)
            catalogue.set(base + "_sharp", icon);
        if (g.styles & MaterialGlyph::rounded)
            catalogue.set(base + "_rounded", icon);
        if (g.styles & MaterialGlyph::outlined)
            catalogue.set(base + "_outlined", icon);
    }
    return catalogue;
}

const IconCatalogue &iconOptions()
{
    static const IconCatalogue catalogue = buildIconCatalogue(shippedIonicons(), shippedMaterial());
    ensureIoniconsFont();
    return catalogue;
}

const std::unordered_map<std::string, char32_t> &ioniconsNameMap()
{
    static const std::unordered_map<std::string, char32_t> map = [] {
        std::unordered_map<std::string, char32_t> m;
        for (const auto &g : shippedIonicons())
            m.emplace(g.name, g.codePoint);
        return m;
    }();
    return map;
}

std::string iconCode(const std::string &key)
{
    return (ioniconsNameMap().count(key) ? "Ionicons." : "Icons.") + key;
}

toolkit::WidgetRef iconClue(const std::string &key)
{
    const toolkit::IconData *icon = iconOptions().find(key);
    return toolkit::Icon::make({.icon = icon ? std::optional<toolkit::IconData>(*icon) : std::nullopt});
}

std::string iconKeyFromCode(const std::string &code)
{
    const auto dot = code.find('.');
    return dot == std::string::npos ? code : code.substr(dot + 1);
}

} // namespace brevane

#include "parameter/parameters.h"

namespace brevane {

ParameterPtr Parameters::iconParameter()
{
    // Key to code, in catalogue order, built once and shared by every icon
    // parameter: building one copies nothing.
    static const auto options = [] {
        auto o = std::make_shared<ChoiceOptions::List>();
        o->reserve(iconOptions().size());
        for (const auto &e : iconOptions().entries())
            o->emplace_back(e.key, iconCode(e.key));
        return std::shared_ptr<const ChoiceOptions::List>(std::move(o));
    }();
    auto p = std::make_shared<ChoiceValueParameter>(std::string("close"), "Icon", ChoiceOptions(options), true);
    p->config = VisualConfig{0.5, std::nullopt, false};
    p->getCode = iconCode;
    p->getClue = iconClue;
    p->fromCodeToKey = [](const std::string &code) -> std::optional<std::string> { return iconKeyFromCode(code); };
    return p;
}

} // namespace brevane
