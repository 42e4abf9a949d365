#include <gtest/gtest.h>

#include "models/vyk_ui_core/parameter_binding_slot.h"
#include "parameter/parameter.h"

namespace brevane {
namespace {

TEST(ParameterBindingSlot, ApplyTakesTheBindingsCodeAndGraph)
{
    SimpleParameter text("title", "String", false);
    text.enable = false;
    text.blockExpression = Json{{"blocks", {1}}};
    ParameterBindingSlot slot(text);
    EXPECT_TRUE(slot.stringCode);
    slot.apply(*ValueSource::fromJson(Json{{"source", {{"type", "variable"}, {"name", "name"}}}}));
    EXPECT_EQ(slot.code(), "${name}");
    EXPECT_TRUE(text.enable);
    EXPECT_FALSE(text.blockExpression);  // a binding without graph clears it
    ASSERT_TRUE(slot.binding());

    SimpleParameter size("size", "double", false);
    ParameterBindingSlot plain(size);
    EXPECT_FALSE(plain.stringCode);
    const Json graph = {{"blocks", {{{"id", "b1"}}}}, {"root", "b1"}};
    plain.apply(*ValueSource::fromJson(Json{{"source", {{"type", "custom"}, {"code", "1 + 2"}, {"graph", graph}}}}));
    EXPECT_EQ(size.compiler.code, "1 + 2");
    EXPECT_EQ(size.blockExpression, graph);
}

} // namespace
} // namespace brevane
