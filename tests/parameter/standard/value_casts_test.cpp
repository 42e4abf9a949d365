#include "../parameter_test_fixture.h"
#include "common/app_exception.h"
#include "parameter/parameters.h"
#include "standard_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace brevane {
namespace {

using namespace standard_testing;

class ValueCasts : public testing::ParameterFixture {};

// A sub-value of the wrong type fails the whole evaluation (the preview
// shows the error) instead of being dropped silently.
TEST_F(ValueCasts, WrongTypedSubValuesFailTheEvaluation)
{
    struct Case {
        const char *name;
        std::function<std::shared_ptr<ComplexParameter>()> tree;
        // The group holding the replaced sub-parameter.
        std::function<ComplexParameter &(ComplexParameter &)> holder;
        size_t position;
        const char *code;
    };
    const auto self = [](ComplexParameter &p) -> ComplexParameter & { return p; };
    const auto wrapperOf = [](size_t i) {
        return [i](ComplexParameter &p) -> ComplexParameter & {
            auto &wrapper = static_cast<ComplexParameter &>(*p.params[i]);
            wrapper.enable = true;
            return wrapper;
        };
    };
    const Case cases[] = {
        {"font size", [] { return Parameters::textStyleParameter(); }, self, 0, "'big'"},
        {"text colour", [] { return Parameters::textStyleParameter(); }, self, 1, "12"},
        {"line height", [] { return Parameters::textStyleParameter(); }, self, 7, "true"},
        {"label text", [] { return Parameters::inputDecorationParameter(); }, self, 1, "12"},
        {"fill colour", [] { return Parameters::inputDecorationParameter(); }, self, 19, "'red'"},
        {"filled", [] { return Parameters::inputDecorationParameter(); }, self, 22, "'yes'"},
        {"button background", [] { return Parameters::buttonStyleParameter(); }, wrapperOf(0), 0, "'red'"},
        {"icon size",
         [] {
             auto p = Parameters::iconButtonStyle();
             p->enable = true;
             return p;
         },
         self, 6, "'big'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = c.tree();
        ComplexParameter &holder = c.holder(*tree);
        ASSERT_LT(c.position, holder.params.size());
        // A value of any type, under the replaced parameter's argument.
        auto wrong = Parameters::dynamicValueParameter();
        wrong->info = holder.params[c.position]->info;
        wrong->setCode(c.code);
        holder.params[c.position] = wrong;
        EXPECT_THROW(tree->value(), AppException);
    }
}

} // namespace
} // namespace brevane
