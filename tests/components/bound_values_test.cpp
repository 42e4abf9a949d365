#include "components/render_fixture.h"

#include "compiler/processor/processor.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"
#include "parameter/parameter.h"

#include <gtest/gtest.h>

namespace brevane {

std::function<void(Component &, toolkit::BuildContext &, const std::string &, const std::vector<vyk::Value> &)> &
clickablePerformHook();

namespace {

using namespace brevane::testing;

// An input kind with one bindable value: a switch (no own-value parameter),
// a dropdown (own value in parameter 1) or a checkbox tile (null becomes
// the default).
class TestInput : public Component, public Clickable {
public:
    enum class Flavor { switchKind, dropdown, checkboxTile };
    explicit TestInput(Flavor f)
        : Component("TestInput",
                    {std::make_shared<SimpleParameter>("value", "bool", false, ParameterInfo::named("value")),
                     std::make_shared<SimpleParameter>("initial", "int", false, ParameterInfo::named("initial"))}),
          Clickable({"onChanged"}), flavor(f)
    {
    }
    std::optional<BindableValue> bindableValue() const override
    {
        BindableValue b{0, "value", "onChanged", "bool", std::string("false")};
        if (flavor == Flavor::dropdown)
            b.ownValueParameterIndex = 1;
        if (flavor == Flavor::checkboxTile)
            b.nullToDefault = true;
        return b;
    }
    Clickable *clickable() override { return this; }
    toolkit::WidgetRef create(toolkit::Element &context) override
    {
        ++creations;
        lastContext = &context;
        return toolkit::SizedBox::make({.width = 10.0, .height = 10.0});
    }
    Flavor flavor;
    int creations = 0;
    toolkit::Element *lastContext = nullptr;
};

std::string show(const vyk::Value &v)
{
    if (v.isBool())
        return v.asBool() ? "true" : "false";
    if (v.isInt())
        return std::to_string(v.asInt());
    return v.isNull() ? "null" : "?";
}

TEST(BoundValues, SwitchReadsItsImplicitValueInRunMode)
{
    RenderHarness h;
    h.mode = RuntimeMode::run;
    auto input = std::make_shared<TestInput>(TestInput::Flavor::switchKind);
    h.show(input);
    EXPECT_EQ(show(input->boundValue(*input->lastContext)), "false");
    const int before = input->creations;
    EXPECT_TRUE(input->writeBoundValue(*input->lastContext, vyk::Value::boolean(true)));
    h.tester.pump();
    EXPECT_EQ(input->creations, before + 1);
    EXPECT_EQ(show(input->boundValue(*input->lastContext)), "true");
    input->resetImplicitValue();
    EXPECT_EQ(show(input->boundValue(*input->lastContext)), "false");
}

TEST(BoundValues, EditModeShowsTheParameterAndNeverWrites)
{
    RenderHarness h;
    auto input = std::make_shared<TestInput>(TestInput::Flavor::switchKind);
    input->parameters[0]->setCode("true");
    h.show(input);
    EXPECT_EQ(show(input->boundValue(*input->lastContext)), "true");
    EXPECT_FALSE(input->writeBoundValue(*input->lastContext, vyk::Value::boolean(false)));
    EXPECT_FALSE(input->implicitValue);
}

TEST(BoundValues, DropdownSeedsFromItsOwnValueParameter)
{
    RenderHarness h;
    h.mode = RuntimeMode::preview;
    auto input = std::make_shared<TestInput>(TestInput::Flavor::dropdown);
    input->parameters[1]->setCode("3");
    h.show(input);
    EXPECT_EQ(show(input->boundValue(*input->lastContext)), "3");
    input->parameters[1]->setCode("4");
    EXPECT_EQ(show(input->boundValue(*input->lastContext)), "3"); // seeded once
}

TEST(BoundValues, CheckboxTileWritesDefaultForNullButReportsNull)
{
    RenderHarness h;
    h.mode = RuntimeMode::run;
    auto input = std::make_shared<TestInput>(TestInput::Flavor::checkboxTile);
    h.show(input);
    std::vector<std::string> events;
    clickablePerformHook() = [&](Component &, toolkit::BuildContext &, const std::string &event,
                                 const std::vector<vyk::Value> &args) {
        events.push_back(event + ":" + show(args.at(0)));
    };
    input->performWithBinding(*input->lastContext, vyk::Value());
    clickablePerformHook() = nullptr;
    EXPECT_EQ(show(input->boundValue(*input->lastContext)), "false");
    EXPECT_EQ(events, (std::vector<std::string>{"onChanged:null"}));
}

TEST(BoundValues, MirroringComponentRebuildsToo)
{
    RenderHarness h;
    h.mode = RuntimeMode::run;
    auto source = std::make_shared<TestInput>(TestInput::Flavor::switchKind);
    auto mirror = std::make_shared<TestInput>(TestInput::Flavor::switchKind);
    auto row = std::dynamic_pointer_cast<MultiHolder>(createCatalogueComponent("Row"));
    row->addChild(source);
    row->addChild(mirror);
    mirror->dataBinders.push_back(std::make_unique<ComponentValueBinder>(source->id()));
    h.show(row);
    const int mirrorBefore = mirror->creations;
    source->writeBoundValue(*source->lastContext, vyk::Value::boolean(true));
    h.tester.pump();
    EXPECT_EQ(mirror->creations, mirrorBefore + 1);
    EXPECT_EQ(show(mirror->boundValue(*mirror->lastContext)), "true");
}

TEST(BoundValues, BindabilityAndWidgetState)
{
    auto input = std::make_shared<TestInput>(TestInput::Flavor::switchKind);
    EXPECT_TRUE(input->canBind());
    auto state = input->widgetState();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->name, "value");
    EXPECT_FALSE(state->nullable);
    EXPECT_EQ(state->storage, WidgetStateStorage::valueBinder);

    auto textField = std::make_shared<Component>("TextField", std::vector<ParameterPtr>{});
    EXPECT_TRUE(textField->canBind());
    EXPECT_FALSE(std::make_shared<Component>("Divider", std::vector<ParameterPtr>{})->canBind());

    auto coded = std::make_shared<TestInput>(TestInput::Flavor::switchKind);
    coded->parameters[0]->setCode("isOn && ready");
    EXPECT_FALSE(coded->widgetState());
}

} // namespace
} // namespace brevane
