#include "models/templates/template_showcase.h"

#include <unordered_map>

namespace brevane {

const std::vector<TemplateBackdropInfo> &templateBackdrops()
{
    static const std::vector<TemplateBackdropInfo> table{
        {TemplateBackdrop::aurora, "aurora", {0xFF4F46E5, 0xFF06B6D4, 0xFF22C55E}},
        {TemplateBackdrop::ocean, "ocean", {0xFF0EA5E9, 0xFF1E3A8A}},
        {TemplateBackdrop::sunset, "sunset", {0xFFF97316, 0xFFDB2777}},
        {TemplateBackdrop::forest, "forest", {0xFF166534, 0xFF65A30D}},
        {TemplateBackdrop::graphite, "graphite", {0xFF1F2937, 0xFF4B5563}},
        {TemplateBackdrop::paper, "paper", {0xFFF8FAFC, 0xFFE2E8F0}},
    };
    return table;
}

std::string_view templateBackdropWire(TemplateBackdrop backdrop)
{
    return templateBackdrops()[size_t(backdrop)].wire;
}

TemplateBackdrop templateBackdropFromWire(const Json &value)
{
    for (const auto &info : templateBackdrops())
        if (value == info.wire)
            return info.backdrop;
    return TemplateBackdrop::aurora;
}

const TemplateShowcasePresetInfo &templateShowcasePresetInfo(TemplateShowcasePreset preset)
{
    static const TemplateShowcasePresetInfo table[] = {
        {TemplateShowcasePreset::hero, "hero", 1, 1},
        {TemplateShowcasePreset::trio, "trio", 3, 3},
        {TemplateShowcasePreset::fan, "fan", 2, 5},
        {TemplateShowcasePreset::collage, "collage", 3, 3},
        {TemplateShowcasePreset::responsive, "responsive", 2, 2},
    };
    return table[size_t(preset)];
}

TemplateShowcasePreset templateShowcasePresetFromWire(const Json &value)
{
    for (auto preset : {TemplateShowcasePreset::hero, TemplateShowcasePreset::trio, TemplateShowcasePreset::fan,
                        TemplateShowcasePreset::collage, TemplateShowcasePreset::responsive})
        if (value == templateShowcasePresetInfo(preset).wire)
            return preset;
    return TemplateShowcasePreset::trio;
}

std::optional<TemplateShowcase> TemplateShowcase::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    TemplateShowcase s;
    s.preset = templateShowcasePresetFromWire(jsonMember(value, "preset"));
    s.backdrop = templateBackdropFromWire(jsonMember(value, "backdrop"));
    for (const Json &id : jsonArray(value, "screenIds"))
        if (id.is_string() && !id.get_ref<const std::string &>().empty())
            s.screenIds.push_back(id.get<std::string>());
    return s;
}

Json TemplateShowcase::toJson() const
{
    return Json{{"preset", templateShowcasePresetInfo(preset).wire}, {"backdrop", templateBackdropWire(backdrop)}, {"screenIds", screenIds}};
}

TemplateShowcase TemplateShowcase::copyWith(std::optional<TemplateShowcasePreset> newPreset, std::optional<TemplateBackdrop> newBackdrop,
                                            std::optional<std::vector<std::string>> newIds) const
{
    TemplateShowcase copy = *this;
    if (newPreset)
        copy.preset = *newPreset;
    if (newBackdrop)
        copy.backdrop = *newBackdrop;
    if (newIds)
        copy.screenIds = std::move(*newIds);
    return copy;
}

std::vector<Json> TemplateShowcase::resolve(const std::vector<Json> &shots, size_t maxShots) const
{
    std::unordered_map<std::string, const Json *> byId;
    for (const Json &shot : shots)
        byId[jsonString(shot, "id")] = &shot;
    std::vector<Json> result;
    for (const std::string &id : screenIds)
        if (auto it = byId.find(id); it != byId.end())
            result.push_back(*it->second);
    if (result.empty())
        result.assign(shots.begin(), shots.begin() + std::ptrdiff_t(std::min(maxShots, shots.size())));
    return result;
}

} // namespace brevane
