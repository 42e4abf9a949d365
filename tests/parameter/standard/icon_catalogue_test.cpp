#include "parameter/standard/icon_parameter.h"
#include "parameter/parameter.h"
#include "parameter/parameters.h"

#include "toolkit/images/icon.h"

#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <gtest/gtest.h>

#include <algorithm>

namespace brevane {
namespace {

std::vector<std::string> catalogueKeys(const IconCatalogue &catalogue)
{
    std::vector<std::string> result;
    for (const auto &e : catalogue.entries())
        result.push_back(e.key);
    return result;
}

constexpr unsigned kAll = MaterialGlyph::filled | MaterialGlyph::sharp | MaterialGlyph::rounded |
                          MaterialGlyph::outlined;

TEST(IconCatalogue, BuildsIoniconsFirstThenMaterialStylesAndSharedKeysKeepTheirPlace)
{
    const std::vector<IoniconGlyph> ionicons{
        {"add", 0xf101}, {"add_outline", 0xf102}, {"add_sharp", 0xf103}, {"logo_github", 0xf104}};
    const std::vector<MaterialGlyph> material{
        {"add", 0xe145, kAll},
        {"class_", 0xe86e, kAll},
        {"insert_chart", 0xe24b, kAll},
        {"insert_chart_outlined", 0xe26a, kAll},
        {"pie_chart", 0xe6c4, kAll & ~MaterialGlyph::outlined},
        {"sunny", 0xe81a, MaterialGlyph::filled},
        {"face_unlock", 0xf008, kAll & ~MaterialGlyph::filled},
    };
    const auto catalogue = buildIconCatalogue(ionicons, material);
    const std::vector<std::string> expected{
        "add", "add_outline", "add_sharp", "logo_github", "add_rounded", "add_outlined", "class_", "class_sharp",
        "class_rounded", "class_outlined", "insert_chart", "insert_chart_sharp", "insert_chart_rounded",
        "insert_chart_outlined", "insert_chart_outlined_sharp", "insert_chart_outlined_rounded",
        "insert_chart_outlined_outlined", "pie_chart", "pie_chart_sharp", "pie_chart_rounded", "sunny",
        "face_unlock_sharp", "face_unlock_rounded", "face_unlock_outlined"};
    EXPECT_EQ(catalogueKeys(catalogue), expected);

    // Shared keys take the Material glyph; Ionicons-only keys keep theirs.
    ASSERT_TRUE(catalogue.find("add"));
    EXPECT_EQ(catalogue.find("add")->codePoint, 0xe145u);
    EXPECT_EQ(catalogue.find("add")->fontFamily, QStringLiteral("Material Icons"));
    EXPECT_EQ(catalogue.find("add_sharp")->codePoint, 0xe145u);
    EXPECT_EQ(catalogue.find("add_outline")->fontFamily, kIoniconsFontFamily);
    EXPECT_EQ(catalogue.find("logo_github")->codePoint, 0xf104u);
    // A name that is also a style key of another is set once, with its own glyph.
    EXPECT_EQ(catalogue.find("insert_chart_outlined")->codePoint, 0xe26au);
    EXPECT_FALSE(catalogue.contains("face_unlock"));
    EXPECT_FALSE(catalogue.contains("pie_chart_outlined"));
}

TEST(IconCatalogue, ShippedCatalogueHoldsTheMaterialNamesInDeclarationOrder)
{
    const auto &catalogue = iconOptions();
    const auto all = catalogueKeys(catalogue);
    ASSERT_GT(all.size(), 8000u);
    const auto material = std::find(all.begin(), all.end(), "ten_k");
    ASSERT_NE(material, all.end());
    EXPECT_EQ(*(material + 1), "ten_k_sharp");
    EXPECT_EQ(all.back(), "zoom_out_map_outlined");
    const auto pos = [&](const char *key) { return std::find(all.begin(), all.end(), key) - all.begin(); };
    EXPECT_LT(pos("nine_mp"), pos("abc"));
    EXPECT_LT(pos("ten_mp"), pos("eleven_mp"));

    for (const char *key : {"close", "home", "home_outlined", "class_", "class_sharp", "sunny", "threed_rotation",
                            "onetwothree", "airplanemode_off", "wifi_tethering_error_rounded"})
        EXPECT_TRUE(catalogue.contains(key)) << key;
    for (const char *key : {"info_outline_outlined", "class__sharp", "10k", "no_such_icon"})
        EXPECT_FALSE(catalogue.contains(key)) << key;
    EXPECT_EQ(catalogue.find("close")->codePoint, 0xe5cdu);
    // Aliases share their glyph.
    EXPECT_EQ(catalogue.find("airplanemode_off")->codePoint, catalogue.find("airplanemode_inactive")->codePoint);
    // Styles without a font of their own show the filled glyph.
    EXPECT_EQ(catalogue.find("home_rounded")->codePoint, catalogue.find("home")->codePoint);
    // Built once and shared.
    EXPECT_EQ(&iconOptions(), &catalogue);
}

TEST(IconCatalogue, ShippedCatalogueStartsWithTheIoniconsNameMap)
{
    const auto &catalogue = iconOptions();
    const auto all = catalogueKeys(catalogue);
    ASSERT_FALSE(ioniconsNameMap().empty());
    EXPECT_EQ(all.front(), "accessibility");
    // Shared keys show the Material glyph at their Ionicons place; keys of the
    // icon set alone keep its font.
    EXPECT_EQ(catalogue.find("accessibility")->fontFamily, QStringLiteral("Material Icons"));
    EXPECT_EQ(catalogue.find("close")->fontFamily, QStringLiteral("Material Icons"));
    for (const char *key : {"logo_github", "home_outline", "sunny_sharp"}) {
        ASSERT_TRUE(catalogue.contains(key)) << key;
        EXPECT_EQ(catalogue.find(key)->fontFamily, kIoniconsFontFamily) << key;
    }
    EXPECT_LT(std::find(all.begin(), all.end(), "logo_youtube"), std::find(all.begin(), all.end(), "ten_k"));
    // The set's own font draws its glyphs in the preview.
    ASSERT_TRUE(ensureIoniconsFont());
    EXPECT_TRUE(QFontDatabase::families().contains(kIoniconsFontFamily));
    QFont font(kIoniconsFontFamily);
    font.setStyleStrategy(QFont::NoFontMerging);
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(catalogue.find("logo_github")->codePoint));
    // Every name of the set is written with its prefix, the Material-only ones with theirs.
    const struct {
        const char *key;
        const char *code;
    } codes[] = {{"close", "Ionicons.close"},       {"logo_github", "Ionicons.logo_github"},
                 {"home_outline", "Ionicons.home_outline"}, {"home_outlined", "Icons.home_outlined"},
                 {"search", "Ionicons.search"},     {"class_", "Icons.class_"}};
    for (const auto &c : codes)
        EXPECT_EQ(iconCode(c.key), c.code);
}

TEST(IconCatalogue, CodeAndKeyFromCode)
{
    struct Case {
        const char *key;
        const char *code;
    };
    const bool hasIonicons = !ioniconsNameMap().empty();
    for (const auto &c : std::vector<Case>{{"home_outlined", "Icons.home_outlined"},
                                           {"class_", "Icons.class_"},
                                           {"not_in_catalogue", "Icons.not_in_catalogue"}})
        EXPECT_EQ(iconCode(c.key), c.code);
    EXPECT_EQ(iconCode("close"), hasIonicons ? "Ionicons.close" : "Icons.close");

    EXPECT_EQ(iconKeyFromCode("Icons.search"), "search");
    EXPECT_EQ(iconKeyFromCode("Ionicons.search"), "search");
    EXPECT_EQ(iconKeyFromCode("search"), "search");
    EXPECT_EQ(iconKeyFromCode(""), "");
}

TEST(IconCatalogue, ClueShowsTheGlyphOfAKeyAndNoneForAnUnknownKey)
{
    auto home = std::dynamic_pointer_cast<const toolkit::Icon>(iconClue("home"));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->args.icon, *iconOptions().find("home"));
    EXPECT_FALSE(home->args.size);
    auto unknown = std::dynamic_pointer_cast<const toolkit::Icon>(iconClue("no_such_icon"));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->args.icon);
}

TEST(IconCatalogue, IconParametersShareTheCatalogueAndShowItsGlyphs)
{
    auto a = std::static_pointer_cast<ChoiceValueParameter>(Parameters::iconParameter());
    auto b = std::static_pointer_cast<ChoiceValueParameter>(Parameters::iconParameter());
    EXPECT_TRUE(a->options.sharesListWith(b->options));
    EXPECT_EQ(a->options.size(), iconOptions().size());
    EXPECT_TRUE(a->isEqual(*b));
    auto copy = std::static_pointer_cast<ChoiceValueParameter>(a->cloneParameter());
    EXPECT_TRUE(copy->options.sharesListWith(a->options));

    // A change to one parameter's choices leaves the others alone.
    copy->options.emplace_back("extra", "Icons.extra");
    EXPECT_FALSE(copy->options.sharesListWith(a->options));
    EXPECT_EQ(copy->options.size(), a->options.size() + 1);
    EXPECT_FALSE(copy->isEqual(*a));

    ASSERT_TRUE(a->getClue);
    auto clue = std::dynamic_pointer_cast<const toolkit::Icon>(a->getClue("home"));
    ASSERT_TRUE(clue);
    EXPECT_EQ(clue->args.icon, *iconOptions().find("home"));
}

} // namespace
} // namespace brevane
