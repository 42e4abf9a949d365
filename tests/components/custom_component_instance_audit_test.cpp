#include "components/render_fixture.h"

#include "compiler/vyk_variable.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "toolkit/widgets/container.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

// A leaf that remembers which instance it was rendered under.
class ProbeBox : public TestBox {
public:
    toolkit::WidgetRef create(toolkit::Element &context) override
    {
        seenInstance = ComponentInstanceProvider::maybeOf(context);
        return TestBox::create(context);
    }
    inline static std::shared_ptr<CustomComponent> seenInstance;
};

int64_t intVariable(const CustomComponent &instance, const std::string &name)
{
    auto it = instance.processor()->variables.find(name);
    return it == instance.processor()->variables.end() ? -1 : it->second->value().asInt();
}

TEST(CustomInstanceAudit, TheTreeSeesItsInstance)
{
    RenderHarness h;
    auto definition = std::make_shared<StatelessComponent>("cc-probe", "Probe");
    componentList()["TestBox"] = [] { return ComponentPtr(std::make_shared<ProbeBox>()); };
    definition->updateRoot(std::make_shared<ProbeBox>());
    auto instance = definition->createInstance(nullptr);
    ProbeBox::seenInstance.reset();
    h.show(instance);
    EXPECT_EQ(ProbeBox::seenInstance, instance);
    ProbeBox::seenInstance.reset();
    EXPECT_TRUE(h.tester.takeErrors().empty());
}

TEST(CustomInstanceAudit, FavouriteModeRunsNeitherInitStateNorBuild)
{
    const std::string code = "int calls = 0;\n"
                             "void initState(){ calls = calls + 1; }\n"
                             "void build(context){ calls = calls + 10; }\n";
    for (const auto &[mode, expected] : {std::pair{RuntimeMode::edit, 11}, std::pair{RuntimeMode::favorite, 0}}) {
        RenderHarness h;
        h.mode = mode;
        auto definition = std::make_shared<StatefulComponent>("cc-calls", "Calls");
        definition->actionCode = code;
        definition->updateRoot(std::make_shared<TestBox>());
        auto instance = definition->createInstance(nullptr);
        h.show(instance);
        EXPECT_EQ(intVariable(*instance, "calls"), expected) << int(mode);
        EXPECT_TRUE(h.tester.takeErrors().empty());
    }
}

TEST(CustomInstanceAudit, WithoutRootAnEmptyContainerAndCodeErrorsGoToTheRunView)
{
    RenderHarness h;
    auto definition = std::make_shared<StatelessComponent>("cc-empty", "Empty");
    definition->actionCode = "int broken = ;";
    auto instance = definition->createInstance(nullptr);
    std::vector<std::string> reported;
    auto onError = std::make_shared<const std::function<void(const VykProcessError &)>>(
        [&](const VykProcessError &error) { reported.push_back(error.message()); });
    h.tester.pumpWidget(ConfigurationProvider::make({.onError = onError, .child = h.wrap(instance)}));
    h.tester.pump();
    EXPECT_FALSE(h.tester.findElements<toolkit::Container>().empty());
    EXPECT_FALSE(reported.empty());
    EXPECT_TRUE(h.tester.takeErrors().empty());
}

} // namespace
} // namespace brevane
