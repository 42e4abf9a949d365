// One preview rebuild of a 1,000-component screen (every parameter
// evaluated, every component built, laid out and painted) beside the
// toolkit's bare render of the widget tree those components produce, in
// the same run. The figure to watch is the ratio of the two.

#include <benchmark/benchmark.h>

#include "components/built_in/component_list.h"
#include "components/rendering/component_providers.h"
#include "components/rendering/runtime_provider.h"
#include "components/rendering/state_management_bloc.h"
#include "compiler/processor/processor.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "models/vyk_ui_core/viewable.h"
#include "parameter/parameter.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"
#include "toolkit/widgets/flex.h"

#include <memory>

namespace brevane {
namespace {

constexpr int kRows = 100;
constexpr int kCellsPerRow = 3;
const toolkit::Size kSurface(390, 4000);

// A column of rows; each row holds cells of Expanded > Container > SizedBox:
// 1 + 100 * (1 + 3 * 3) = 1,001 components.
class BenchViewable : public Viewable {
public:
    std::string viewableId() const override { return "bench-page"; }
    std::string viewableName() const override { return "Bench"; }
};

ComponentPtr make(const char *name)
{
    return createCatalogueComponent(name);
}

void setCode(const ComponentPtr &c, size_t index, const std::string &code)
{
    c->parameters.at(index)->setCode(code);
}

ComponentPtr componentScreen()
{
    auto column = std::static_pointer_cast<MultiHolder>(make("Column"));
    for (int r = 0; r < kRows; ++r) {
        auto row = std::static_pointer_cast<MultiHolder>(make("Row"));
        static_cast<ChoiceValueParameter &>(*row->parameters.at(0)).selectedKey = "spaceBetween";
        for (int c = 0; c < kCellsPerRow; ++c) {
            auto expanded = std::static_pointer_cast<Holder>(make("Expanded"));
            auto container = std::static_pointer_cast<Holder>(make("Container"));
            setCode(container, 0, "dw * 0.2");
            setCode(container, 1, "24");
            auto box = std::static_pointer_cast<Holder>(make("SizedBox"));
            setCode(box, 0, "12 + 4");
            setCode(box, 1, "8");
            container->updateChild(box);
            expanded->updateChild(container);
            row->addChild(expanded);
        }
        column->addChild(row);
    }
    return column;
}

// The same widgets the kinds create, with the values already known.
toolkit::WidgetRef bareScreen()
{
    using namespace toolkit;
    WidgetList rows;
    for (int r = 0; r < kRows; ++r) {
        WidgetList cells;
        for (int c = 0; c < kCellsPerRow; ++c)
            cells.push_back(Expanded::make(
                {.flex = 1,
                 .child = Container::make(
                     {.width = 78.0, .height = 24.0, .child = SizedBox::make({.width = 16.0, .height = 8.0})})}));
        rows.push_back(Flex::make({.direction = toolkit::Axis::horizontal,
                                   .mainAxisAlignment = MainAxisAlignment::spaceBetween,
                                   .children = std::move(cells)}));
    }
    return Flex::make({.direction = toolkit::Axis::vertical, .children = std::move(rows)});
}

struct Bench {
    Bench()
    {
        Processor::BuildOptions quiet;
        quiet.onEvent = [](const ProcessorEvent &) {};
        scope = Processor::build("BenchScope", quiet);
        scope->declareVariable("dw", vyk::Value::floating(390), DataType::doubleType(), false, false);
        root = componentScreen();
    }

    toolkit::WidgetRef framed(toolkit::WidgetRef body)
    {
        return toolkit::Directionality::make(
            {.child = RuntimeProvider::make(
                 {.mode = RuntimeMode::preview,
                  .child = StateManagementScope::make(
                      {.bloc = bloc,
                       .child = ProcessorProvider::make(
                           {.processor = scope,
                            .child = ViewableProvider::make(
                                {.viewable = &viewable,
                                 .child = toolkit::Align::make({.alignment = toolkit::Alignment::topLeft,
                                                                .child = std::move(body)})})})})})});
    }

    toolkit::WidgetRef componentTree()
    {
        ComponentPtr r = root;
        return framed(toolkit::Builder::make({.builder = [r](toolkit::BuildContext &context) {
            return r->build(context);
        }}));
    }

    // One frame from a fresh description: build, a full layout (the width
    // changes every frame, so nothing is reused) and paint.
    void frame(toolkit::WidgetRef tree)
    {
        wide = !wide;
        tester.setSurfaceSize(toolkit::Size(kSurface.width() + (wide ? 1 : 0), kSurface.height()));
        tester.pumpWidget(std::move(tree));
        benchmark::DoNotOptimize(tester.host().renderImage());
    }

    toolkit::InteractionTester tester{kSurface};
    std::shared_ptr<Processor> scope;
    std::shared_ptr<StateManagementBloc> bloc = std::make_shared<StateManagementBloc>();
    BenchViewable viewable;
    ComponentPtr root;
    bool wide = false;
};

Bench &bench()
{
    static Bench instance;
    return instance;
}

void BM_ComponentScreenRebuild(benchmark::State &state)
{
    Bench &b = bench();
    b.frame(b.componentTree());
    for (auto _ : state)
        b.frame(b.componentTree());
    state.counters["components"] = 1 + kRows * (1 + 3 * kCellsPerRow);
}
BENCHMARK(BM_ComponentScreenRebuild)->Unit(benchmark::kMillisecond);

// The share of the rebuild that is parameter evaluation: every parameter
// and common parameter of the screen's components read in the screen scope.
void BM_ComponentScreenParameterValues(benchmark::State &state)
{
    Bench &b = bench();
    std::vector<Parameter *> all;
    b.root->forEach([&all](const ComponentPtr &c) {
        for (const auto &p : c->parameters)
            if (p)
                all.push_back(p.get());
        for (const auto &p : c->defaultParameters)
            if (p)
                all.push_back(p.get());
        return false;
    });
    for (auto _ : state)
        for (Parameter *p : all)
            benchmark::DoNotOptimize(p->valueIn(b.scope.get()));
    state.counters["parameters"] = double(all.size());
}
BENCHMARK(BM_ComponentScreenParameterValues)->Unit(benchmark::kMillisecond);

// Baseline: the toolkit alone on the same widgets, framed the same way.
void BM_BareToolkitScreenRebuild(benchmark::State &state)
{
    Bench &b = bench();
    b.frame(b.framed(bareScreen()));
    for (auto _ : state)
        b.frame(b.framed(bareScreen()));
}
BENCHMARK(BM_BareToolkitScreenRebuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevane
