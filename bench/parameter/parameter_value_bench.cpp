// Evaluating the parameters of a 1,000-component screen for one preview
// rebuild, against the bare interpreter evaluating the same code texts in
// the same scope.

#include <benchmark/benchmark.h>

#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "parameter/operation_cubit.h"
#include "parameter/parameter.h"

#include <memory>
#include <vector>

namespace brevane {
namespace {

constexpr int kComponents = 1000;

std::shared_ptr<SimpleParameter> simple(const char *type, std::string code, ParameterInfo info)
{
    auto p = std::make_shared<SimpleParameter>("value", type, true, std::move(info));
    p->compiler.code = std::move(code);
    return p;
}

// The parameters of one component: a text, a colour, two sizes, a flag and
// a padding call, as a card of a product list carries them.
std::vector<ParameterPtr> componentParameters(int serial)
{
    auto padding = std::make_shared<ComplexParameter>(
        std::vector<ParameterPtr>{simple("double", "8", ParameterInfo::simple())}, std::string("padding"), true,
        ParameterInfo::inner("EdgeInsets.all", "padding"));
    padding->valueBuilder = [](const std::vector<ParameterPtr> &params) { return params[0]->value(); };
    auto visible = std::make_shared<BooleanParameter>("visible", ParameterInfo::named("visible"), true, true);
    visible->compiler.code = "count > 2";
    return {simple("String", "'Item " + std::to_string(serial) + "'", ParameterInfo::simple()),
            simple("Color", "Color(0xFF2563EB)", ParameterInfo::named("color")),
            simple("double", "dw * 0.5", ParameterInfo::named("width")),
            simple("double", "48", ParameterInfo::named("height")),
            visible,
            padding};
}

struct Screen1000 {
    Screen1000()
    {
        Processor::BuildOptions quiet;
        quiet.onEvent = [](const ProcessorEvent &) {};
        scope = Processor::build("BenchScope", quiet);
        scope->declareVariable("dw", vyk::Value::floating(390), DataType::doubleType(), false, false);
        scope->declareVariable("count", vyk::Value::integer(3), DataType::intType(), false, false);
        OperationCubit::setParamProcessor(scope);
        for (int i = 0; i < kComponents; ++i)
            components.push_back(componentParameters(i));
    }
    std::shared_ptr<Processor> scope;
    std::vector<std::vector<ParameterPtr>> components;
};

Screen1000 &screen()
{
    static Screen1000 instance;
    return instance;
}

void BM_ParameterValuesOfScreen(benchmark::State &state)
{
    Screen1000 &s = screen();
    for (auto _ : state) {
        for (auto &params : s.components)
            for (auto &p : params)
                benchmark::DoNotOptimize(p->value());
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_ParameterValuesOfScreen)->Unit(benchmark::kMillisecond);

// Baseline: the interpreter alone on the same code texts.
void BM_BareInterpreterOfScreen(benchmark::State &state)
{
    Screen1000 &s = screen();
    std::vector<std::string> texts;
    for (auto &params : s.components)
        for (auto &p : params) {
            if (auto *complex = dynamic_cast<ComplexParameter *>(p.get()))
                texts.push_back(CodeOperations::trim(complex->params[0]->compiler.code));
            else
                texts.push_back(CodeOperations::trim(p->compiler.code));
        }
    ProcessorConfig config;
    for (auto _ : state) {
        for (const std::string &text : texts)
            benchmark::DoNotOptimize(s.scope->process(text, config));
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareInterpreterOfScreen)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevane
