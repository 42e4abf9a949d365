#include <gtest/gtest.h>

#include "compiler/processor/value.h"
#include "compiler/vyk_converter.h"
#include "models/vyk_ui_core/local_model.h"

namespace brevane {
namespace {

TEST(LocalModel, ValueToCode)
{
    vyk::Value map = vyk::Value::map();
    map.mapObj()->put(vyk::Value::utf8("k"), vyk::Value::utf8("it's"));
    const std::vector<std::pair<ParamValue, std::string>> cases = {
        {LocalModel::Code{"widget.title"}, "widget.title"},
        {HostColor{1, 1, 0, 0}, "const Color(0xffff0000)"},
        {HostDuration{0}, "Duration.zero"},
        {HostDuration{1500}, "Duration(microseconds: 1500)"},
        {std::string("a\\b 'c'"), "'a\\\\b \\'c\\''"},
        {ParamValueList{}, "const []"},
        {ParamValueList{std::string("x"), int64_t(2)}, "['x',2]"},
        {vyk::Value::map(), "const {}"},
        {map, "{'k':'it\\'s'}"},
        {true, "true"},
        {ParamValue(), "null"},
    };
    for (const auto &[value, code] : cases)
        EXPECT_EQ(LocalModel::valueToCode(value), code) << code;
}

} // namespace
} // namespace brevane
