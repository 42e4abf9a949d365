#include "components/built_in/component_list.h"
#include "components/rendering/kind_parameter.h"
#include "parameter/parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

TEST(KindParameter, FindsEachKindsOwnPlace)
{
    // Row and Flex share their render code; Flex has "direction" first.
    const KindParameter alignment("mainAxisAlignment"), flex("flex");
    auto row = createCatalogueComponent("Row");
    auto flexKind = createCatalogueComponent("Flex");
    auto otherRow = createCatalogueComponent("Row");
    auto sized = createCatalogueComponent("SizedBox");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(alignment.in(*row), row->parameters.at(0).get());
        EXPECT_EQ(alignment.in(*flexKind), flexKind->parameters.at(1).get());
        EXPECT_EQ(alignment.in(*otherRow), otherRow->parameters.at(0).get());
        EXPECT_EQ(alignment.in(*sized), nullptr);
        EXPECT_EQ(flex.in(*sized), nullptr);
    }
}

TEST(KindParameter, ReplacedParameterIsTheOneFound)
{
    const KindParameter height("height");
    auto container = createCatalogueComponent("Container");
    ASSERT_EQ(height.in(*container), container->parameters.at(1).get());
    auto replacement = std::make_shared<SimpleParameter>("height", "double", false, ParameterInfo::named("height", true));
    container->parameters.at(1) = replacement;
    EXPECT_EQ(height.in(*container), replacement.get());
    container->parameters.at(1) = nullptr;
    EXPECT_EQ(height.in(*container), nullptr);
}

TEST(KindParameter, ListWithAGapDoesNotFixThePlace)
{
    const KindParameter height("height");
    auto gapped = createCatalogueComponent("SizedBox");
    gapped->parameters.at(0) = nullptr;
    EXPECT_EQ(height.in(*gapped), gapped->parameters.at(1).get());
    auto whole = createCatalogueComponent("SizedBox");
    EXPECT_EQ(height.in(*whole), whole->parameters.at(1).get());
    // A kind with an extra parameter is learnt apart.
    whole->parameters.insert(whole->parameters.begin(),
                             std::make_shared<SimpleParameter>("extra", "double", false, ParameterInfo::named("extra", true)));
    EXPECT_EQ(height.in(*whole), whole->parameters.at(2).get());
}

} // namespace
} // namespace brevane
