#include "../parameter_test_fixture.h"
#include "parameter/parameters.h"
#include "standard_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace brevane {
namespace {

using namespace standard_testing;

class StandardGeneratedCode : public testing::ParameterFixture {};

template<class T>
std::shared_ptr<T> edited(std::shared_ptr<T> p, const std::function<void(T &)> &edit)
{
    edit(*p);
    return p;
}

// The argument texts of the basic and layout trees, fresh and after the
// edits a user makes.
TEST_F(StandardGeneratedCode, BasicAndLayoutTrees)
{
    struct Case {
        const char *label;
        std::function<ParameterPtr()> build;
        std::string code;
    };
    const Case cases[] = {
        {"int config", [] { return Parameters::intConfigParameter(10, "rowsPerPage"); }, "rowsPerPage:10"},
        {"duration", [] { return Parameters::durationParameter(); }, "duration:Duration(milliseconds: 500)"},
        {"duration switched off",
         [] { return edited<SimpleParameter>(Parameters::durationParameter(), [](auto &p) { p.enable = false; }); },
         "duration:Duration.zero"},
        {"duration from a const literal, switched off",
         [] {
             return edited<SimpleParameter>(Parameters::durationParameter(), [](auto &p) {
                 p.defaultValue = "const Duration(seconds: 1, milliseconds: 5)";
                 p.enable = false;
             });
         },
         "duration:Duration(microseconds: 1005000)"},
        // Required numbers without default write the zero of their type.
        {"required double without default",
         [] { return std::make_shared<SimpleParameter>("w", "double", true, ParameterInfo::named("w")); }, "w:0.0"},
        {"required int without default",
         [] { return std::make_shared<SimpleParameter>("n", "int", true, ParameterInfo::named("n")); }, "n:0"},
        {"tag", [] { return Parameters::tagParameter(); }, "tag:\"\""},
        {"item count", [] { return Parameters::itemLengthParameter(); }, "itemCount:5"},
        {"grey colour", [] { return Parameters::getColorParameter(0xFF9E9E9E, true); },
         "color:const Color(0xff9e9e9e)"},
        {"fresh config colour", [] { return Parameters::configColorParameter("shadowColor"); }, ""},
        {"enable on", [] { return Parameters::enableParameter(); }, ""},
        {"enable off",
         [] { return edited<BooleanParameter>(Parameters::enableParameter(), [](auto &p) { p.val = false; }); },
         "enabled:false"},
        {"enable false, on",
         [] { return edited<BooleanParameter>(Parameters::enableParameter(false), [](auto &p) { p.val = true; }); },
         "enabled:true"},
        {"enable false, off", [] { return Parameters::enableParameter(false); }, ""},
        {"enable without value", [] { return Parameters::enableParameter(std::nullopt); }, ""},
        {"enable not optional", [] { return Parameters::enableParameter(true, false); }, "enabled:true"},
        {"visible", [] { return Parameters::visibleParameter(); }, "visible:true"},
        {"primary", [] { return Parameters::primaryParameter(); }, ""},
        {"primary on",
         [] { return edited<BooleanParameter>(Parameters::primaryParameter(), [](auto &p) { p.val = true; }); },
         "primary:true"},
        {"enable feedback", [] { return Parameters::enableFeedbackParameter(); }, ""},
        {"int elevation", [] { return Parameters::intElevationParameter(); }, ""},
        {"int elevation unchecked",
         [] { return edited<SimpleParameter>(Parameters::intElevationParameter(), [](auto &p) { p.enable = false; }); },
         "elevation:1"},
        {"aspect ratio 0",
         [] { return edited<SimpleParameter>(Parameters::aspectParameter(), [](auto &p) { p.setCode("0"); }); },
         "aspectRatio:0"},
        {"text", [] { return edited<SimpleParameter>(Parameters::textParameter(), [](auto &p) { p.setCode("Hi"); }); },
         "\"Hi\""},
        {"toolbar height", [] { return Parameters::toolbarHeight(); }, "toolbarHeight:55.0"},
        {"spacing", [] { return Parameters::spacingParameter(); }, "spacing:0.0"},
        {"flex", [] { return Parameters::flexParameter(); }, "flex:1"},
        {"alignment", [] { return Parameters::alignmentParameter(); }, "alignment:Alignment.center"},
        {"axis", [] { return Parameters::axisParameter(); }, "direction:Axis.vertical"},
        {"clip without key", [] { return Parameters::clipBehaviourParameter(); }, ""},
        {"clip hard edge", [] { return Parameters::clipBehaviourParameter("hardEdge"); }, "clipBehavior:Clip.hardEdge"},
        {"wrap alignment", [] { return Parameters::wrapAlignmentParameter(); }, "alignment:WrapAlignment.start"},
        {"stack fit pass-through",
         [] {
             return edited<ChoiceValueParameter>(Parameters::stackFitParameter(),
                                                 [](auto &p) { p.selectedKey = "passThrough"; });
         },
         "fit:StackFit.passthrough"},
        {"padding none", [] { return Parameters::paddingParameter(); }, ""},
        {"padding all 8", [] { return Parameters::paddingParameter(8.0, true); }, "padding:EdgeInsets.all(8.0)"},
        {"constraints tight",
         [] {
             auto constraints = Parameters::boxConstraintsParameter();
             as<ComplexParameter>(constraints->update(1))->params[0]->setCode("100");
             return constraints;
         },
         "constraints:BoxConstraints.tightFor(width:100,height:0.0,)"},
        {"offset", [] { return Parameters::offsetParameter(0.0, "feedbackOffset"); }, "feedbackOffset:Offset(0.0,0.0,)"},
        {"shape", [] { return Parameters::boxShapeParameter(); }, "shape:BoxShape.rectangle"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ParameterPtr p = c.build();
        const std::string code = p->exportCode(nullptr);
        EXPECT_EQ(code, c.code);
        if (!code.empty())
            expectDart(code);
    }
}

// Duration code gives a host duration in the preview; a switched-off one
// gives its default.
TEST_F(StandardGeneratedCode, DurationValues)
{
    struct Case {
        const char *code;
        bool enable;
        int64_t microseconds;
    };
    const Case cases[] = {
        {"Duration(milliseconds: 500)", true, 500000},
        {"const Duration(seconds: 2, microseconds: 1)", true, 2000001},
        {"Duration.zero", true, 0},
        {"Duration(milliseconds: 500)", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        auto duration = Parameters::durationParameter();
        duration->setCode(c.code);
        duration->enable = c.enable;
        const ParamValue value = duration->value();
        const auto *host = valueAs<HostDuration>(value);
        ASSERT_TRUE(host);
        EXPECT_EQ(host->microseconds, c.microseconds);
    }
}

} // namespace
} // namespace brevane
