#include <benchmark/benchmark.h>

#include "common/crash_reporting.h"
#include "common/app_exception.h"
#include "common/service_registry.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace {

template<int N>
struct Service {
    int value = N;
};

void fill(brevane::ServiceRegistry &registry)
{
    registry.registerSingleton<Service<1>>(std::make_shared<Service<1>>());
    registry.registerSingleton<Service<2>>(std::make_shared<Service<2>>(), "named");
    registry.registerLazySingleton<Service<3>>([] { return std::make_shared<Service<3>>(); });
    registry.registerFactory<Service<4>>([] { return std::make_shared<Service<4>>(); });
    for (int i = 0; i < 60; ++i)
        registry.registerSingleton<Service<5>>(std::make_shared<Service<5>>(), "filler" + std::to_string(i));
}

// Baseline: a plain hash map from a name to a shared instance.
void BM_BaselineHashMapLookup(benchmark::State &state)
{
    std::unordered_map<std::string, std::shared_ptr<void>> map;
    for (int i = 0; i < 64; ++i)
        map["service" + std::to_string(i)] = std::make_shared<int>(i);
    const std::string key = "service3";
    for (auto _ : state)
        benchmark::DoNotOptimize(map.find(key)->second);
}
BENCHMARK(BM_BaselineHashMapLookup);

void BM_RegistrySingletonLookup(benchmark::State &state)
{
    brevane::ServiceRegistry registry;
    fill(registry);
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.get<Service<2>>("named"));
}
BENCHMARK(BM_RegistrySingletonLookup);

void BM_RegistryLazySingletonLookup(benchmark::State &state)
{
    brevane::ServiceRegistry registry;
    fill(registry);
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.get<Service<3>>());
}
BENCHMARK(BM_RegistryLazySingletonLookup);

void BM_RegistryFactoryLookup(benchmark::State &state)
{
    brevane::ServiceRegistry registry;
    fill(registry);
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.get<Service<4>>());
}
BENCHMARK(BM_RegistryFactoryLookup);

// Every uncaught error is classified; it must stay cheap.
void BM_ClassifyNonFatalError(benchmark::State &state)
{
    const auto error = std::make_exception_ptr(brevane::AppException(std::string(200, 'x') + " Failed to load font"));
    for (auto _ : state)
        benchmark::DoNotOptimize(brevane::isNonFatalError(error));
}
BENCHMARK(BM_ClassifyNonFatalError);

} // namespace
