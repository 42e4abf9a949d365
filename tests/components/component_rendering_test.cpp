#include "components/render_fixture.h"

#include "components/rendering/clickable_custom_holder.h"
#include "components/rendering/component_widget.h"
#include "components/rendering/process_error_widget.h"
#include "toolkit/text/text.h"
#include "components/rendering/render_statics.h"
#include "components/rendering/visual_box_cubit.h"
#include "parameter/parameter.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/widgets/keyed_subtree.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

enum Param { kWidth, kHeight, kPadding, kVisible, kAlignment, kAnimations };

std::shared_ptr<TestBox> box(double w = 50, double h = 30)
{
    return std::make_shared<TestBox>(w, h);
}

void setCode(Component &c, Param p, const std::string &code)
{
    c.defaultParameters.at(p)->setCode(code);
}

struct DecorationCase {
    const char *name;
    std::function<void(Component &)> setup;
    double left, top, width, height;
};

TEST(ComponentWidget, CommonDecorations)
{
    const DecorationCase cases[] = {
        {"no common parameter: the kind's own widget", [](Component &) {}, 0, 0, 50, 30},
        {"width only", [](Component &c) { setCode(c, kWidth, "80"); }, 0, 0, 80, 30},
        {"width and height from code", [](Component &c) {
             setCode(c, kWidth, "20 + 20");
             setCode(c, kHeight, "10");
         }, 0, 0, 40, 10},
        {"padding is part of the measured box",
         [](Component &c) {
             auto &padding = dynamic_cast<ChoiceParameter &>(*c.defaultParameters.at(kPadding));
             padding.update(1)->setCode("8"); // after "None": all sides
         }, 0, 0, 66, 46},
        {"padding not enabled is unset",
         [](Component &c) {
             auto &padding = dynamic_cast<ChoiceParameter &>(*c.defaultParameters.at(kPadding));
             padding.options.at(1)->setCode("8"); // "None" stays chosen
         },
         0, 0, 50, 30},
        {"visible false gives 0 by 0", [](Component &c) { setCode(c, kVisible, "false"); }, 0, 0, 0, 0},
        {"visible true leaves it", [](Component &c) { setCode(c, kVisible, "true"); }, 0, 0, 50, 30},
        {"visible not a boolean leaves it", [](Component &c) { setCode(c, kVisible, "3"); }, 0, 0, 50, 30},
        {"bad width code falls back", [](Component &c) { setCode(c, kWidth, "nope("); }, 0, 0, 50, 30},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.name);
        RenderHarness h;
        auto c = box();
        tc.setup(*c);
        h.show(c);
        const RenderedBoundary *b = h.boundary(c->id());
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->rect.left, tc.left);
        EXPECT_DOUBLE_EQ(b->rect.top, tc.top);
        EXPECT_DOUBLE_EQ(b->rect.width, tc.width);
        EXPECT_DOUBLE_EQ(b->rect.height, tc.height);
    }
}

TEST(ComponentWidget, AlignmentKeepsTheMarkerOnTheComponent)
{
    RenderHarness h;
    h.tester.setSurfaceSize(toolkit::Size(200, 100));
    auto c = box();
    auto *align = dynamic_cast<ChoiceValueParameter *>(c->defaultParameters.at(kAlignment).get());
    align->selectedKey = "bottomRight";
    h.show(c);
    const RenderedBoundary *b = h.boundary(c->id());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, (Rect{150, 70, 50, 30}));
}

TEST(ComponentWidget, KindsAskingForItGetAKeyedSubtreeWithoutAKey)
{
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed);
        RenderHarness h;
        auto c = box();
        c->wrapInKeyedSubtree = keyed;
        h.show(c);
        const toolkit::Element *subtree = h.tester.findElement<toolkit::KeyedSubtree>();
        ASSERT_EQ(subtree != nullptr, keyed);
        if (keyed) {
            EXPECT_TRUE(subtree->widget().key().isNull());
            // Right around the kind's own widget.
            EXPECT_EQ(static_cast<const toolkit::KeyedSubtree &>(subtree->widget()).child->typeName(),
                      QStringLiteral("SizedBox"));
        }
        ASSERT_NE(h.boundary(c->id()), nullptr);
        EXPECT_EQ(h.boundary(c->id())->rect, (Rect{0, 0, 50, 30}));
    }
}

struct SelectionProbe : PreviewSelectionState {
    void reportSelectedComponent(toolkit::BuildContext &element) override { reported = &element; }
    toolkit::Element *reported = nullptr;
};

TEST(ComponentWidget, SelectedComponentIsOutlinedAndReported)
{
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        RenderHarness h;
        auto c = box();
        SelectionProbe probe;
        h.tester.pumpWidget(PreviewSelectionOutlineScope::make(
            {.selectedComponentId = selected ? c->id() : std::string("other"), .state = &probe, .child = h.wrap(c)}));
        h.tester.pump();
        EXPECT_EQ(h.tester.findElement<PreviewComponentOutline>() != nullptr, selected);
        ASSERT_EQ(probe.reported != nullptr, selected);
        if (selected)
            EXPECT_EQ(probe.reported->size(), toolkit::Size(50, 30));
        ASSERT_NE(h.boundary(c->id()), nullptr);
        EXPECT_EQ(h.boundary(c->id())->rect, (Rect{0, 0, 50, 30}));
    }
}

TEST(ComponentWidget, StaticsAreSetWhileTheKindCreates)
{
    RenderHarness h;
    auto c = box();
    h.show(c);
    EXPECT_EQ(renderParamProcessor(), h.scope);
    EXPECT_EQ(buildingComponent().lock(), c);
    EXPECT_EQ(processorWithComp()[c->id()].lock(), h.scope);
}

TEST(ComponentBuild, RefreshRebuildsOnlyTheMatchingIdAndMode)
{
    RenderHarness h;
    auto c = box();
    h.show(c);
    const int first = c->creations;
    h.bloc->add({"someone-else", RuntimeMode::edit});
    h.tester.pump();
    h.bloc->add({c->id(), RuntimeMode::run});
    h.tester.pump();
    EXPECT_EQ(c->creations, first);
    h.bloc->add({c->id(), RuntimeMode::edit});
    h.tester.pump();
    EXPECT_EQ(c->creations, first + 1);
    // The same refresh again rebuilds again.
    h.bloc->add({c->id(), RuntimeMode::edit});
    h.tester.pump();
    EXPECT_EQ(c->creations, first + 2);
}

TEST(ComponentBuild, FavoriteModeRendersWithoutRecordingTheScope)
{
    RenderHarness h;
    h.mode = RuntimeMode::favorite;
    auto c = box();
    processorWithComp().erase(c->id());
    h.show(c);
    EXPECT_EQ(processorWithComp().count(c->id()), 0u);
    h.bloc->add({c->id(), RuntimeMode::favorite});
    const int first = c->creations;
    h.tester.pump();
    EXPECT_EQ(c->creations, first);
}

TEST(ComponentBuild, KindWithoutCreateRendersAnEmptyBox)
{
    RenderHarness h;
    auto plain = std::make_shared<Component>("Plain", std::vector<ParameterPtr>{});
    h.show(plain);
    const RenderedBoundary *b = h.boundary(plain->id());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, (Rect{0, 0, 0, 0}));
}

TEST(ComponentBuild, WithoutAViewableNothingIsRecorded)
{
    toolkit::InteractionTester tester;
    auto scope = Processor::build("NoViewableScope");
    auto c = box();
    tester.pumpWidget(ProcessorProvider::make(
        {.processor = scope, .child = toolkit::Builder::make({.builder = [c](toolkit::BuildContext &context) {
                                 return c->build(context);
                             }})}));
    tester.pump();
    EXPECT_FALSE(c->renderedRect.has_value());
}

// A kind that shows the component of its component parameter.
class IconHolder : public Component {
public:
    IconHolder() : Component("IconHolder", {})
    {
        icon = std::make_shared<ComponentParameter>(ParameterInfo::named("icon"));
        parameters.push_back(icon);
    }
    toolkit::WidgetRef create(toolkit::Element &context) override
    {
        initComponentParameters(context);
        auto view = icon->build(context);
        return view ? view : toolkit::SizedBox::shrink();
    }
    std::shared_ptr<ComponentParameter> icon;
};

TEST(ComponentParameterBuild, RendersAConnectedCopyOfTheFirstComponent)
{
    RenderHarness h;
    auto holder = std::make_shared<IconHolder>();
    holder->addComponentParameters({holder->icon});
    h.show(holder);
    EXPECT_EQ(h.boundary(holder->id())->rect, (Rect{0, 0, 0, 0})); // nothing to show

    auto icon = box(); // copies come from the catalogue: 50 by 30
    holder->icon->addComponent(icon);
    holder->icon->addComponent(box()); // only the first is shown
    h.bloc->add({holder->id(), RuntimeMode::edit});
    h.tester.pump();
    EXPECT_EQ(h.boundary(holder->id())->rect, (Rect{0, 0, 50, 30}));
    ASSERT_EQ(icon->clones.size(), 1u);
    EXPECT_EQ(icon->clones.front()->parentComponent(), holder);
    // Rebuilds replace the copy instead of piling copies up.
    for (int i = 0; i < 3; ++i) {
        h.bloc->add({holder->id(), RuntimeMode::edit});
        h.tester.pump();
    }
    EXPECT_EQ(icon->clones.size(), 1u);

    // Edit mode hands the parameters the canvas's holder; other modes not.
    VisualBoxCubit cubit;
    VisualBoxCubit::active() = &cubit;
    h.bloc->add({holder->id(), RuntimeMode::edit});
    h.tester.pump();
    EXPECT_EQ(holder->icon->visualBoxCubit, &cubit);
    h.mode = RuntimeMode::run;
    auto other = std::make_shared<IconHolder>();
    other->addComponentParameters({other->icon});
    h.show(other);
    EXPECT_EQ(other->icon->visualBoxCubit, nullptr);
    VisualBoxCubit::active() = nullptr;
}

// ---- entry animations

void addFade(Component &c)
{
    auto *anim = dynamic_cast<ComplexParameter *>(c.defaultParameters.at(kAnimations).get());
    anim->enable = true;
    auto *list = dynamic_cast<ListParameter *>(anim->params.at(1).get());
    auto item = list->generator();
    auto &entry = dynamic_cast<ComplexParameter &>(*item);
    dynamic_cast<ChoiceValueParameter &>(*entry.params.at(0)).selectedKey = "fadeIn";
    list->params.push_back(item);
}

double opacityOf(RenderHarness &h)
{
    auto *e = h.tester.findElement<toolkit::Opacity>();
    return e ? static_cast<const toolkit::Opacity &>(e->widget()).args.opacity : -1;
}

TEST(EntryAnimation, PlaysOutsidePreviewsAndReplaysOnUpdateInEdit)
{
    for (RuntimeMode mode : {RuntimeMode::edit, RuntimeMode::run, RuntimeMode::viewOnly}) {
        RenderHarness h;
        h.mode = mode;
        auto c = box();
        addFade(*c);
        h.show(c);
        EXPECT_LT(opacityOf(h), 0.5);
        h.tester.pump(std::chrono::milliseconds(300));
        h.tester.pump();
        EXPECT_DOUBLE_EQ(opacityOf(h), 1.0);
        if (mode == RuntimeMode::edit) {
            h.bloc->add({c->id(), RuntimeMode::edit});
            h.tester.pump();
            h.tester.pump();
            EXPECT_LT(opacityOf(h), 0.5);
        }
    }
    for (RuntimeMode mode : {RuntimeMode::preview, RuntimeMode::favorite}) {
        RenderHarness h;
        h.mode = mode;
        auto c = box();
        addFade(*c);
        h.show(c);
        EXPECT_EQ(h.tester.findElement<toolkit::Opacity>(), nullptr);
    }
}

TEST(EntryAnimation, DisabledParameterAddsNothing)
{
    RenderHarness h;
    auto c = box();
    addFade(*c);
    dynamic_cast<ComplexParameter *>(c->defaultParameters.at(kAnimations).get())->enable = false;
    h.show(c);
    EXPECT_EQ(h.tester.findElement<toolkit::Opacity>(), nullptr);
}

// ---- catalogue kinds

TEST(CatalogueRender, RowWithExpandedAndSizedBox)
{
    RenderHarness h;
    h.tester.setSurfaceSize(toolkit::Size(300, 100));
    auto row = std::dynamic_pointer_cast<MultiHolder>(createCatalogueComponent("Row"));
    auto expanded = std::dynamic_pointer_cast<Holder>(createCatalogueComponent("Expanded"));
    auto sized = std::dynamic_pointer_cast<Holder>(createCatalogueComponent("SizedBox"));
    sized->parameters.at(0)->setCode("100");
    sized->parameters.at(1)->setCode("40");
    auto filler = box(10, 10);
    expanded->updateChild(filler);
    row->addChild(expanded);
    row->addChild(sized);
    h.show(row);
    ASSERT_NE(h.boundary(sized->id()), nullptr);
    EXPECT_EQ(h.boundary(sized->id())->rect, (Rect{200, 0, 100, 40}));
    EXPECT_EQ(h.boundary(expanded->id())->rect, (Rect{0, 15, 200, 10}));
    EXPECT_EQ(h.boundary(row->id())->rect, (Rect{0, 0, 300, 40}));
    EXPECT_TRUE(h.tester.takeErrors().empty());
}

TEST(CatalogueRender, OffstageAndContainer)
{
    RenderHarness h;
    auto column = std::dynamic_pointer_cast<MultiHolder>(createCatalogueComponent("Column"));
    auto offstage = std::dynamic_pointer_cast<Holder>(createCatalogueComponent("Offstage"));
    offstage->updateChild(box());
    auto container = std::dynamic_pointer_cast<Holder>(createCatalogueComponent("Container"));
    container->parameters.at(0)->setCode("70");
    container->parameters.at(1)->setCode("20");
    column->addChild(offstage);
    column->addChild(container);
    dynamic_cast<ChoiceValueParameter *>(column->parameters.at(0).get())->selectedKey = "start";
    dynamic_cast<ChoiceValueParameter *>(column->parameters.at(1).get())->selectedKey = "start";
    h.show(column);
    EXPECT_EQ(h.boundary(offstage->id())->rect.height, 0);
    EXPECT_EQ(h.boundary(container->id())->rect, (Rect{0, 0, 70, 20}));
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

using namespace brevane::testing;

class TestTile : public ClickableCustomHolder {
public:
    TestTile() : ClickableCustomHolder("TestTile", {}, {"title"}, {}, {"onTap"}) {}
    toolkit::WidgetRef create(toolkit::Element &) override
    {
        return toolkit::Listener::make({.onPointerDown = [this](const toolkit::PointerEvent &) { ++taps; },
                                        .behavior = toolkit::HitTestBehavior::opaque,
                                        .child = toolkit::SizedBox::make({.width = 100.0, .height = 40.0})});
    }
    int taps = 0;
};

TEST(ClickableCustomHolder, TapsReachTheTileOnlyInRunMode)
{
    for (RuntimeMode mode : {RuntimeMode::edit, RuntimeMode::preview, RuntimeMode::run}) {
        RenderHarness h;
        h.mode = mode;
        auto tile = std::make_shared<TestTile>();
        h.show(tile);
        h.tester.tapAt(toolkit::Offset(10, 10));
        EXPECT_EQ(tile->taps, mode == RuntimeMode::run ? 1 : 0);
    }
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

std::vector<std::string> textsShown(toolkit::WidgetTester &tester)
{
    std::vector<std::string> texts;
    for (auto *e : tester.findElements<toolkit::Text>())
        texts.push_back(static_cast<const toolkit::Text &>(e->widget()).args.data.toStdString());
    return texts;
}

TEST(ProcessErrorWidget, RowsFollowWhatTheErrorCarries)
{
    toolkit::WidgetTester tester;
    VykProcessError plain("x is not defined", "HomePage", VykProcessErrorType::referenceError);
    tester.pumpWidget(std::make_shared<ProcessErrorWidget>(plain));
    EXPECT_EQ(textsShown(tester), (std::vector<std::string>{"Error: x is not defined", "Type: ReferenceError",
                                                             "Scope: HomePage"}));
    EXPECT_TRUE(tester.takeErrors().empty());

    VykProcessError located = plain.copyWith(std::nullopt, nullptr, VykProcessError::Location{4, 2});
    tester.pumpWidget(std::make_shared<ProcessErrorWidget>(located));
    EXPECT_EQ(textsShown(tester).size(), 4u);
}

TEST(ProcessErrorWidget, TypeNameAndReportText)
{
    VykProcessError e("bad", "Main", VykProcessErrorType::typeError);
    EXPECT_EQ(ProcessErrorWidget::capitalizedTypeName(e), "TypeError");
    EXPECT_EQ(ProcessErrorWidget::reportDescription(e), "Error Type: typeError\n" + std::string(26, ' ') + "Trace: ");
}

} // namespace
} // namespace brevane
