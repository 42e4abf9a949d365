#include "components/render_fixture.h"

#include "models/state_variable_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

// A custom component whose tree is one box as wide as `widthCode`, with an
// int argument "size" (default 15) and an int component state "extra" (5).
std::shared_ptr<CustomComponent> sizedDefinition(bool stateful, const std::string &widthCode)
{
    std::shared_ptr<CustomComponent> definition;
    if (stateful)
        definition = std::make_shared<StatefulComponent>("cc-sized", "Sized");
    else
        definition = std::make_shared<StatelessComponent>("cc-sized", "Sized");
    definition->updateArgument(CustomComponent::UpdateType::add,
                               VariableModel::fromJson(Json{{"name", "size"}, {"dataType", "int"}, {"value", 15},
                                                            {"initialValue", "15"}}));
    definition->componentState.put(
        "extra", StateVariableModel::fromJson(Json{{"name", "extra"}, {"dataType", "int"}, {"value", 5},
                                                   {"initialValue", "5"}},
                                              StateScope::component));
    auto box = std::make_shared<TestBox>(10, 10);
    box->defaultParameters.at(0)->setCode(widthCode);
    definition->updateRoot(box);
    return definition;
}

double renderedWidth(RenderHarness &h, const std::shared_ptr<CustomComponent> &instance)
{
    const RenderedBoundary *b = h.boundary(instance->id() + instance->rootComponent()->id());
    return b ? b->rect.width : -1;
}

TEST(CustomInstanceRender, ArgumentsReachTheCodeThroughTheInstanceScope)
{
    struct Case {
        bool stateful;
        std::string widthCode;
        std::string argument;
        double width;
    };
    // A stateful instance reads its arguments as fields of "widget", a
    // stateless one as variables; both see the component state as "state".
    for (const Case &c : {Case{true, "widget.size + state.extra", "20", 25}, Case{true, "widget.size", "", 15},
                          Case{false, "size + state.extra", "1 + 2", 8}, Case{false, "size", "", 15}}) {
        RenderHarness h;
        auto definition = sizedDefinition(c.stateful, c.widthCode);
        auto instance = definition->createInstance(nullptr);
        instance->setId("inst1");
        instance->arguments = {c.argument};
        h.show(instance);
        EXPECT_EQ(renderedWidth(h, instance), c.width) << c.widthCode;
        // The instance's own scope now hangs from the place of use.
        EXPECT_EQ(instance->processor()->parentProcessor, h.scope) << c.widthCode;
        EXPECT_TRUE(h.tester.takeErrors().empty());
    }
}

TEST(CustomInstanceRender, InstancesReadTheirOwnLiveState)
{
    auto live = std::make_shared<std::map<std::string, ComponentLiveState>>();
    componentStateOfHook() = [live](const std::string &instanceId, const StateVariableMap &) {
        return std::shared_ptr<ComponentLiveState>(live, &(*live)[instanceId]);
    };
    (*live)["instA"]["extra"] = vyk::Value::integer(30);
    RenderHarness h;
    auto definition = sizedDefinition(false, "size + state.extra");
    auto first = definition->createInstance(nullptr), second = definition->createInstance(nullptr);
    first->setId("instA");
    second->setId("instB");
    h.show(first);
    EXPECT_EQ(renderedWidth(h, first), 45);
    h.show(second);
    // No live value yet: the definition's value.
    EXPECT_EQ(renderedWidth(h, second), 20);
    componentStateOfHook() = nullptr;
}

} // namespace
} // namespace brevane
