#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/parameters.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

ComponentPtr withAllCommonParameters()
{
    return std::make_shared<Component>(
        "Probe", std::vector<ParameterPtr>{},
        ComponentOptions{std::nullopt, ComponentDefaultParamConfig{true, true, true, true, true, true}, {}});
}

// What each slot held when every component ran the factories itself.
std::vector<ParameterPtr> factoryBuilt()
{
    auto alignment = Parameters::alignmentParameter();
    alignment->withRequired(false);
    alignment->defaultValue.reset();
    return {Parameters::widthParameter(),   Parameters::heightParameter(),   Parameters::paddingParameter(),
            Parameters::visibleParameter(), alignment, Parameters::animationsParameter()};
}

TEST(CommonParameters, MatchTheFactoriesAndAreOwnedByEachComponent)
{
    auto first = withAllCommonParameters();
    auto second = withAllCommonParameters();
    const auto expected = factoryBuilt();
    for (size_t slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(slot);
        const ParameterPtr &p = first->defaultParameters[slot];
        ASSERT_TRUE(p);
        EXPECT_EQ(p->typeName(), expected[slot]->typeName());
        EXPECT_EQ(p->displayName, expected[slot]->displayName);
        EXPECT_EQ(p->required, expected[slot]->required);
        EXPECT_EQ(dumpJson(p->toJson()), dumpJson(expected[slot]->toJson()));
        EXPECT_NE(p.get(), second->defaultParameters[slot].get());
    }

    // An edit of one component's padding (choice and value) reaches no
    // other component, present or made later.
    const std::string untouched = dumpJson(second->defaultParameters[2]->toJson());
    auto &padding = static_cast<ChoiceParameter &>(*first->defaultParameters[2]);
    ParameterPtr all = padding.update(1);
    all->setCode("8");
    padding.options.back()->setCode("3");
    EXPECT_EQ(padding.selectedIndex(), std::optional<int>(1));
    EXPECT_EQ(dumpJson(second->defaultParameters[2]->toJson()), untouched);
    auto third = withAllCommonParameters();
    EXPECT_EQ(dumpJson(third->defaultParameters[2]->toJson()), untouched);
    auto &fresh = static_cast<ChoiceParameter &>(*third->defaultParameters[2]);
    ASSERT_TRUE(fresh.val);
    // The chosen alternative is one of the component's own options.
    EXPECT_EQ(fresh.val, fresh.options[size_t(*fresh.selectedIndex())]);

    // A component without the common parameters has none.
    Component bare("Bare", {});
    for (const auto &p : bare.defaultParameters)
        EXPECT_FALSE(p);
}

} // namespace
} // namespace brevane
