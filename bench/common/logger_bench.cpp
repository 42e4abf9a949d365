#include <benchmark/benchmark.h>

#include "common/logger.h"

// A disabled logger must cost next to nothing on hot paths.
static void BM_DisabledLogger(benchmark::State &state)
{
    brevane::Logger::setEnabled(false);
    for (auto _ : state)
        brevane::Logger::debug("a line that is never written");
    brevane::Logger::setEnabled(true);
}
BENCHMARK(BM_DisabledLogger);
