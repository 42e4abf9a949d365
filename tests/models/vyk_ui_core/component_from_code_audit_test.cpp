#include "models/vyk_ui_core/test_kinds.h"

#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_from_code.h"
#include "parameter/common_param.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

TEST(ComponentFromCodeShared, ParametersNamingASharedValueBecomeItsUsers)
{
    registerTestKinds();
    const auto saved = componentList();
    componentList()["Badge"] = [] {
        auto text = std::make_shared<TText>();
        text->parameters[0]->usableName = "brandTitle";
        return ComponentPtr(text);
    };
    VykProject project("Shop");
    auto value = textParameter("text");
    project.commonParams.push_back(std::make_shared<CommonParam>(value, "brandTitle"));

    ComponentReadContext context;
    context.project = &project;
    const ComponentPtr badge = componentFromCode("Badge('x')", context);
    ASSERT_TRUE(badge);
    ASSERT_EQ(project.commonParams.front()->users.size(), 1u);
    EXPECT_EQ(project.commonParams.front()->users.front().lock(), badge);

    // A name the project has no value for registers nothing and adds no entry.
    componentList()["Badge"] = [] {
        auto text = std::make_shared<TText>();
        text->parameters[0]->usableName = "unknown";
        return ComponentPtr(text);
    };
    componentFromCode("Badge('y')", context);
    EXPECT_EQ(project.commonParams.size(), 1u);
    EXPECT_EQ(project.commonParams.front()->users.size(), 1u);
    componentList() = saved;
}

} // namespace
} // namespace brevane
