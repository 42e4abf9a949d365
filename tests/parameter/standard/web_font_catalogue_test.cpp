#include "common/app_exception.h"
#include "parameter/standard/web_font_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brevane {
namespace {

std::u16string utf16(const std::string &text)
{
    return QString::fromStdString(text).toStdU16String();
}

TEST(WebFontCatalogue, FamiliesInCodeUnitOrderWithoutRepeats)
{
    const auto &families = WebFontCatalogue::families();
    ASSERT_GT(families.size(), 1800u);
    EXPECT_EQ(families.front(), "ABeeZee");
    EXPECT_EQ(families[1], "ADLaM Display");
    EXPECT_EQ(families[2], "AR One Sans");
    EXPECT_EQ(families[3], "Abel");
    EXPECT_EQ(families.back(), "Zilla Slab Highlight");
    for (size_t i = 1; i < families.size(); ++i)
        ASSERT_LT(utf16(families[i - 1]), utf16(families[i])) << families[i];
    EXPECT_LT(*WebFontCatalogue::indexOf("Roboto"), *WebFontCatalogue::indexOf("Roboto Flex"));
    EXPECT_EQ(WebFontCatalogue::indexOf("Zilla Slab Highlight"), families.size() - 1);
    EXPECT_FALSE(WebFontCatalogue::indexOf("No Such Family"));
}

TEST(WebFontCatalogue, TextStyleOfAFamilyOnABase)
{
    toolkit::TextStyle base;
    base.fontSize = 20;
    base.fontWeight = toolkit::FontWeight::w700;
    auto style = WebFontCatalogue::getFont("Lato", base);
    EXPECT_EQ(style.fontFamily, QString("Lato"));
    EXPECT_EQ(style.fontSize, 20);
    EXPECT_EQ(style.fontWeight, toolkit::FontWeight::w700);
    ASSERT_TRUE(style.fontFamilyFallback);
    EXPECT_TRUE(style.fontFamilyFallback->contains(toolkit::TextStyle::defaultFontFamily()));
    EXPECT_EQ(WebFontCatalogue::getFont("Roboto").fontFamily, QString("Roboto"));
    EXPECT_THROW(WebFontCatalogue::getFont("Comic Sans Imaginary"), AppException);
}

} // namespace
} // namespace brevane
