#include "components/render_fixture.h"

#include "common/app_exception.h"
#include "models/vyk_ui_core/component/controller.h"
#include "parameter/standard/paint_parameter.h"
#include "models/vyk_ui_core/component/preview_outline_painter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

class CountingController : public Component, public Controller {
public:
    CountingController() : Component("CountingController", {})
    {
        assign([this](toolkit::Element &, toolkit::State &) {
            ++made;
            return std::any(made);
        });
    }
    Controller *asController() override { return this; }
    toolkit::WidgetRef create(toolkit::Element &) override { return toolkit::SizedBox::make({.width = 10, .height = 10}); }
    int made = 0;
};

// Records where it was asked to seed the live objects.
class SeedRecordingBinder : public ComponentValueBinder {
public:
    explicit SeedRecordingBinder(std::vector<Processor *> &seededIn) : ComponentValueBinder("other"), seededIn(seededIn) {}
    void applyInit(ControlValues &live, Processor *scope) override
    {
        EXPECT_TRUE(live.count("controller"));
        seededIn.push_back(scope);
    }
    std::vector<Processor *> &seededIn;
};

TEST(Controller, LiveObjectsAreMadeOnceAndSeededInTheProvidedScope)
{
    RenderHarness harness;
    auto component = std::make_shared<CountingController>();
    std::vector<Processor *> seededIn;
    component->dataBinders.push_back(std::make_shared<SeedRecordingBinder>(seededIn));
    harness.show(component);
    harness.show(component);

    EXPECT_TRUE(component->isController());
    EXPECT_EQ(component->made, 1);
    EXPECT_EQ(std::any_cast<int>(component->liveValues.at("controller")), 1);
    ASSERT_FALSE(seededIn.empty());
    EXPECT_EQ(seededIn.front(), harness.scope.get());

    // A second factory replaces the first; controls are appended.
    component->assign([](toolkit::Element &, toolkit::State &) { return std::any(7); });
    ASSERT_EQ(component->controlValues.size(), 1u);
    component->controls({std::make_shared<SelectionControl>("page")});
    component->controls({std::make_shared<ButtonControl>("Reload", [] { return "Reload"; }, [] {})});
    ASSERT_EQ(component->componentControls.size(), 2u);
    EXPECT_EQ(component->componentControls[1]->name, "Reload");
    EXPECT_FALSE(Component("Text", {}).isController());
}

TEST(PreviewComponentOutlinePainter, RepaintsOnlyForAnotherColour)
{
    const PreviewComponentOutlinePainter blue(toolkit::Color(0xFF2196F3));
    EXPECT_FALSE(blue.shouldRepaint(PreviewComponentOutlinePainter(toolkit::Color(0xFF2196F3), 3)));
    EXPECT_TRUE(blue.shouldRepaint(PreviewComponentOutlinePainter(toolkit::Color(0xFFF44336))));
}

TEST(PaintParameter, CallsByName)
{
    DoubleParameter stroke("stroke-width", 2.0);
    EXPECT_EQ(stroke.callByName("value", {vyk::Value::integer(5)}).asDouble(), 5.0);
    EXPECT_EQ(*stroke.value, 5.0);
    EXPECT_EQ(stroke.callByName("value", {}).asDouble(), 5.0);
    EXPECT_THROW(stroke.callByName("value", {vyk::Value::boolean(true)}), AppException);
    EXPECT_EQ(*stroke.value, 5.0);
    EXPECT_THROW(stroke.callByName("nothing", {}), AppException);
    const vyk::Value document = stroke.callByName("toJson", {});
    EXPECT_TRUE(document.isMap());
}

} // namespace
} // namespace brevane
