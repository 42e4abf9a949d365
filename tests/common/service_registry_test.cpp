#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "common/service_registry.h"

namespace brevane {
namespace {

struct Scope {
    std::string name;
};
struct Counter {
    int id = 0;
};
struct NeverRegistered {};

TEST(ServiceRegistry, SingletonsByTypeAndInstanceName)
{
    ServiceRegistry registry;
    auto system = std::make_shared<Scope>(Scope{"System"});
    registry.registerSingleton<Scope>(system, "system");
    registry.registerSingleton<Scope>(std::make_shared<Scope>(Scope{"MainScope"}));
    EXPECT_EQ(registry.get<Scope>()->name, "MainScope");
    EXPECT_EQ(registry.get<Scope>("system"), system);
    EXPECT_TRUE(registry.isRegistered<Scope>("system"));
    EXPECT_FALSE(registry.isRegistered<Scope>("other"));
}

TEST(ServiceRegistry, LazySingletonBuildsOnceAtFirstLookupFactoryEveryTime)
{
    ServiceRegistry registry;
    int lazyBuilds = 0;
    int factoryBuilds = 0;
    registry.registerLazySingleton<Counter>([&] { return std::make_shared<Counter>(Counter{++lazyBuilds}); });
    registry.registerFactory<Counter>([&] { return std::make_shared<Counter>(Counter{++factoryBuilds}); }, "fresh");
    EXPECT_EQ(lazyBuilds, 0);
    auto a = registry.get<Counter>();
    auto b = registry.get<Counter>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(lazyBuilds, 1);
    auto c = registry.get<Counter>("fresh");
    auto d = registry.get<Counter>("fresh");
    EXPECT_NE(c, d);
    EXPECT_EQ(factoryBuilds, 2);
}

TEST(ServiceRegistry, FailedLazyBuildIsRetriedByTheNextLookup)
{
    ServiceRegistry registry;
    bool fail = true;
    registry.registerLazySingleton<Counter>([&]() -> std::shared_ptr<Counter> {
        if (fail)
            throw AppException("not yet");
        return std::make_shared<Counter>(Counter{7});
    });
    EXPECT_THROW(registry.get<Counter>(), AppException);
    fail = false;
    EXPECT_EQ(registry.get<Counter>()->id, 7);
}

TEST(ServiceRegistry, LookupOfUnregisteredTypeNamesTypeAndInstance)
{
    ServiceRegistry registry;
    try {
        registry.get<NeverRegistered>("special");
        FAIL() << "expected a failure";
    } catch (const AppException &e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("brevane::(anonymous namespace)::NeverRegistered"), std::string::npos) << message;
        EXPECT_NE(message.find("\"special\""), std::string::npos) << message;
        EXPECT_NE(message.find("not registered"), std::string::npos) << message;
    }
}

} // namespace
} // namespace brevane
