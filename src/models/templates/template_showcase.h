#pragma once

// How an app template is presented in the gallery.

#include "common/json.h"

#include <optional>
#include <string>
#include <vector>

namespace brevane {

enum class TemplateBackdrop { aurora, ocean, sunset, forest, graphite, paper };

struct TemplateBackdropInfo {
    TemplateBackdrop backdrop;
    std::string_view wire;
    std::vector<uint32_t> colors;
};
const std::vector<TemplateBackdropInfo> &templateBackdrops();
std::string_view templateBackdropWire(TemplateBackdrop backdrop);
// The backdrop with that stored name; aurora for anything else.
TemplateBackdrop templateBackdropFromWire(const Json &value);

// The gallery layouts of a showcase, with how many shots each needs and shows.
enum class TemplateShowcasePreset { hero, trio, fan, collage, responsive };

struct TemplateShowcasePresetInfo {
    TemplateShowcasePreset preset;
    std::string_view wire;
    size_t minShots;
    size_t maxShots;
};
const TemplateShowcasePresetInfo &templateShowcasePresetInfo(TemplateShowcasePreset preset);
// The preset with that stored name; trio for anything else.
TemplateShowcasePreset templateShowcasePresetFromWire(const Json &value);

struct TemplateShowcase {
    TemplateShowcasePreset preset = TemplateShowcasePreset::trio;
    TemplateBackdrop backdrop = TemplateBackdrop::aurora;
    std::vector<std::string> screenIds;

    static std::optional<TemplateShowcase> fromJson(const Json &value);
    Json toJson() const;
    TemplateShowcase copyWith(std::optional<TemplateShowcasePreset> preset, std::optional<TemplateBackdrop> backdrop,
                              std::optional<std::vector<std::string>> screenIds) const;
    // The shots named by screenIds, in that order; when none match, the first
    // `maxShots` shots (the preset's maximum).
    std::vector<Json> resolve(const std::vector<Json> &shots, size_t maxShots) const;
    std::vector<Json> resolve(const std::vector<Json> &shots) const
    {
        return resolve(shots, templateShowcasePresetInfo(preset).maxShots);
    }
};

} // namespace brevane
