#include "components/rendering/render_values.h"

#include "parameter/parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

// The name part of a choice's value, read the long way.
std::optional<std::string> viaValue(Parameter &p)
{
    const ParamValue value = p.value();
    const auto *text = paramAs<std::string>(value);
    if (!text)
        return std::nullopt;
    const auto dot = text->rfind('.');
    return dot == std::string::npos ? *text : text->substr(dot + 1);
}

// A choice among fixed options is read in place; it must answer what its
// value answers for every state of the choice.
TEST(RenderValues, ChoiceNameMatchesTheChoicesValue)
{
    struct Case {
        std::optional<std::string> defaultKey;
        Json selected;
        std::optional<std::string> expected;
    } cases[] = {
        {"start", nullptr, "start"},
        {"start", "spaceBetween", "spaceBetween"},
        {std::nullopt, "end", "end"},
        {std::nullopt, nullptr, std::nullopt},
        {"start", "unknown", std::nullopt},
        {"start", "plain", "plain"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected.dump());
        ChoiceValueParameter p(c.defaultKey, "mainAxisAlignment",
                               ChoiceOptions{{"start", "MainAxisAlignment.start"},
                                             {"end", "MainAxisAlignment.end"},
                                             {"spaceBetween", "MainAxisAlignment.spaceBetween"},
                                             {"plain", "plain"}});
        p.selectedKey = c.selected;
        EXPECT_EQ(renderChoiceName(&p, nullptr), c.expected);
        EXPECT_EQ(renderChoiceName(&p, nullptr), viaValue(p));
    }
    EXPECT_EQ(renderChoiceName(nullptr, nullptr), std::nullopt);
}

} // namespace
} // namespace brevane
