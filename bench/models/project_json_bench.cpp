// Reading and writing a large project against the bare JSON parse and dump of
// the same bytes (and against that parse and dump with the encoded child
// texts decoded and encoded again), its read, write and destruction apart,
// and the cost of copying and of checking
// one page in a small and a large project (which must not depend on the
// project's size).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "components/built_in/component_list.h"
#include "models/analysis/component_analysis_error.h"
#include "models/analysis/component_checks.h"
#include "models/project/project_documents.h"

namespace brevane {
namespace {

Json component(const std::string &name, int serial, int depth)
{
    Json c{{"id", name + "-" + std::to_string(serial)},
           {"name", name},
           {"parameters", Json::array({Json{{"id", "text"}, {"code", "'Item " + std::to_string(serial) + "'"}},
                                       Json{{"id", "color"}, {"code", "Color(0xFF2563EB)"}}})},
           {"defaultParameters", Json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})}};
    if (depth == 0)
        c["actions"] = Json::array({Json{{"type", "navigate"}, {"on", "onTap"}, {"screenId", "page0"}}});
    return c;
}

// A page of about 50 catalogue components: a Scaffold holding a Column with
// rows of boxes, list children stored as encoded texts as the component
// writer does.
Json pageDocument(int index, const std::string &projectId)
{
    int serial = index * 100;
    Json column = component("Column", serial++, 1);
    Json children = Json::array();
    for (int row = 0; row < 12; ++row) {
        Json r = component("Row", serial++, 1);
        Json cells = Json::array();
        for (int cell = 0; cell < 3; ++cell) {
            Json card = component("Container", serial++, 1);
            card["child"] = component("SizedBox", serial++, 0);
            cells.push_back(dumpJson(card));
        }
        r["children"] = std::move(cells);
        children.push_back(dumpJson(r));
    }
    column["children"] = std::move(children);
    Json root = component("Scaffold", serial++, 1);
    root["childMap"] = Json{{"body", std::move(column)}};
    return Json{{"id", "page" + std::to_string(index)},
                {"index", index},
                {"name", "Page " + std::to_string(index)},
                {"userId", "u1"},
                {"actionCode", ""},
                {"root", std::move(root)},
                {"schemaVersion", 2},
                {"variables", Json::array()},
                {"pageState", Json::array()},
                {"pageParameters", Json::array()},
                {"pageAccess", "public"},
                {"createdAt", "Timestamp(seconds=" + std::to_string(1714000000 + index) + ", nanoseconds=0)"},
                {"projectId", projectId}};
}

std::string projectText(int pages)
{
    // Pages are read with the catalogue, as in the editor.
    static const bool catalogue = [] {
        componentList() = builtInComponentList();
        return true;
    }();
    (void)catalogue;
    auto project = VykProject::createNewProject("Bench", Json{{"userId", "u1"}, {"email", "e"}});
    project->isDraft = false;
    ProjectDocuments docs = ProjectDocuments::of(*project);
    for (int i = 0; i < pages; ++i) {
        docs.pages.push_back(pageDocument(i, project->id));
        docs.project["screenIds"].push_back("page" + std::to_string(i));
    }
    // One read and write makes the text the canonical form.
    return dumpJson(ProjectDocuments::of(*ProjectDocuments::fromBundle(*parseJson(dumpJson(docs.toBundle()))).read()).toBundle());
}

const std::string &largeProject()
{
    static const std::string text = projectText(500);
    return text;
}

// The JSON library's own parse (bounded in depth as our reader is) and dump:
// the bare side measures the library, not our reader and writer.
Json libraryParse(const std::string &text)
{
    size_t depth = 0;
    Json::parser_callback_t limit = [&](int, Json::parse_event_t event, Json &) {
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)
            ++depth;
        else if (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end)
            --depth;
        return depth <= 2000;
    };
    return Json::parse(text, limit);
}

std::string libraryDump(const Json &json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void BM_BareParseAndDump(benchmark::State &state)
{
    const std::string &text = largeProject();
    for (auto _ : state) {
        auto json = libraryParse(text);
        benchmark::DoNotOptimize(libraryDump(json).size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_BareParseAndDump)->Unit(benchmark::kMillisecond);

// The least any reader of the stored form does beyond the bare parse and
// dump: list children are stored as encoded texts, so each is decoded and
// encoded again on its way through (the bare side keeps them as texts).
void decodeAndEncodeChildTexts(Json &json)
{
    if (json.is_string()) {
        const auto &text = json.get_ref<const std::string &>();
        if (!text.empty() && text.front() == '{') {
            Json decoded = libraryParse(text);
            decodeAndEncodeChildTexts(decoded);
            json = libraryDump(decoded);
        }
    } else if (json.is_structured()) {
        for (auto &item : json)
            decodeAndEncodeChildTexts(item);
    }
}

void BM_ParseAndDumpWithChildTexts(benchmark::State &state)
{
    const std::string &text = largeProject();
    for (auto _ : state) {
        auto json = libraryParse(text);
        decodeAndEncodeChildTexts(json);
        benchmark::DoNotOptimize(libraryDump(json).size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseAndDumpWithChildTexts)->Unit(benchmark::kMillisecond);

void BM_ProjectReadAndWrite(benchmark::State &state)
{
    const std::string &text = largeProject();
    for (auto _ : state) {
        auto json = parseJson(text);
        auto project = ProjectDocuments::fromBundle(std::move(*json)).read();
        benchmark::DoNotOptimize(ProjectDocuments::bundleText(*project).size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ProjectReadAndWrite)->Unit(benchmark::kMillisecond);

// The parts of a read and write apart: reading the parsed documents into a
// project, writing the project's text, and destroying the project.
void BM_ProjectReadOnly(benchmark::State &state)
{
    const std::string &text = largeProject();
    for (auto _ : state) {
        state.PauseTiming();
        auto json = parseJson(text);
        state.ResumeTiming();
        auto project = ProjectDocuments::fromBundle(std::move(*json)).read();
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProjectReadOnly)->Unit(benchmark::kMillisecond);

void BM_ProjectWriteOnly(benchmark::State &state)
{
    const auto project = ProjectDocuments::fromBundle(*parseJson(largeProject())).read();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectDocuments::bundleText(*project).size());
}
BENCHMARK(BM_ProjectWriteOnly)->Unit(benchmark::kMillisecond);

void BM_ProjectDestroyOnly(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto project = ProjectDocuments::fromBundle(*parseJson(largeProject())).read();
        state.ResumeTiming();
        project.reset();
    }
}
BENCHMARK(BM_ProjectDestroyOnly)->Unit(benchmark::kMillisecond);

// The two figures the project's reader and writer answer for, in one run:
// reading (parse and model) against the bare library parse of the same
// bytes, writing the project's text against the bare dump of that parse.
// Destruction is timed on neither side (BM_ProjectDestroyOnly has it).
void BM_ReadWriteAgainstBare(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const std::string &text = largeProject();
    {
        // The text timed below must be the document the tree form gives.
        auto project = ProjectDocuments::fromBundle(*parseJson(text)).read();
        if (ProjectDocuments::bundleText(*project) != dumpJson(ProjectDocuments::of(*project).toBundle())) {
            state.SkipWithError("the written text differs from the dump of the project's documents");
            return;
        }
    }
    double parse = 0, dump = 0, read = 0, write = 0;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        auto start = Clock::now();
        Json bare = libraryParse(text);
        parse += since(start);
        start = Clock::now();
        std::string bareText = libraryDump(bare);
        dump += since(start);
        benchmark::DoNotOptimize(bareText.size());

        start = Clock::now();
        auto project = ProjectDocuments::fromBundle(std::move(*parseJson(text))).read();
        read += since(start);
        start = Clock::now();
        std::string written = ProjectDocuments::bundleText(*project);
        write += since(start);
        benchmark::DoNotOptimize(written.size());

        state.PauseTiming();
        project.reset();
        bare = Json();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["parse_ms"] = parse / n;
    state.counters["read_ms"] = read / n;
    state.counters["read/parse"] = read / parse;
    state.counters["dump_ms"] = dump / n;
    state.counters["write_ms"] = write / n;
    state.counters["write/dump"] = write / dump;
    std::printf("read %.1f ms / bare parse %.1f ms = %.2fx; write %.1f ms / bare dump %.1f ms = %.2fx\n",
                read / n, parse / n, read / parse, write / n, dump / n, write / dump);
}
BENCHMARK(BM_ReadWriteAgainstBare)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CopyOnePage(benchmark::State &state)
{
    const auto project = ProjectDocuments::fromBundle(*parseJson(projectText(int(state.range(0))))).read();
    const Screen &source = *project->screens.front();
    for (auto _ : state)
        benchmark::DoNotOptimize(source.clone(0, "Copy", project.get()));
    state.SetLabel(std::to_string(state.range(0)) + " pages");
}
BENCHMARK(BM_CopyOnePage)->Arg(5)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_CheckOnePage(benchmark::State &state)
{
    const auto project = ProjectDocuments::fromBundle(*parseJson(projectText(int(state.range(0))))).read();
    Screen &page = *project->screens.front();
    declareCheckContext(*page.processor());
    for (auto _ : state) {
        std::vector<ComponentAnalysisError> issues;
        project->recurseComponent(*page.processor(), &page, page.rootComponent(), issues, false);
        benchmark::DoNotOptimize(issues.size());
    }
    state.SetLabel(std::to_string(state.range(0)) + " pages");
}
BENCHMARK(BM_CheckOnePage)->Arg(5)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace brevane
