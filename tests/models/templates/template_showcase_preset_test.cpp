#include <gtest/gtest.h>

#include "models/templates/template_showcase.h"

namespace brevane {
namespace {

TEST(TemplateShowcasePreset, ReadWriteAndShotCounts)
{
    struct Row {
        Json stored;
        TemplateShowcasePreset preset;
        size_t maxShots;
    };
    const Row rows[] = {
        {"hero", TemplateShowcasePreset::hero, 1},   {"fan", TemplateShowcasePreset::fan, 5},
        {"collage", TemplateShowcasePreset::collage, 3}, {"responsive", TemplateShowcasePreset::responsive, 2},
        {"carousel", TemplateShowcasePreset::trio, 3}, {7, TemplateShowcasePreset::trio, 3},
        {nullptr, TemplateShowcasePreset::trio, 3},
    };
    std::vector<Json> shots;
    for (const char *id : {"a", "b", "c", "d", "e", "f"})
        shots.push_back(Json{{"id", id}});
    for (const Row &row : rows) {
        const auto showcase = TemplateShowcase::fromJson(Json{{"preset", row.stored}, {"screenIds", {"x"}}});
        ASSERT_TRUE(showcase) << row.stored.dump();
        EXPECT_EQ(showcase->preset, row.preset) << row.stored.dump();
        // Unknown names are written back as the preset they read as.
        EXPECT_EQ(showcase->toJson()["preset"].get<std::string>(), std::string(templateShowcasePresetInfo(row.preset).wire));
        // No id matches: the first shots up to the preset's maximum.
        EXPECT_EQ(showcase->resolve(shots).size(), row.maxShots) << row.stored.dump();
    }
    // Matching ids: only those, in the showcase's order, whatever the maximum.
    const auto hero = TemplateShowcase::fromJson(Json{{"preset", "hero"}, {"screenIds", {"c", "nope", "a"}}});
    const auto picked = hero->resolve(shots);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0]["id"], "c");
    EXPECT_EQ(picked[1]["id"], "a");
    EXPECT_EQ(hero->copyWith(TemplateShowcasePreset::fan, std::nullopt, std::nullopt).toJson()["preset"].get<std::string>(), "fan");
}

} // namespace
} // namespace brevane
