#include <gtest/gtest.h>

#include "app/injector.h"
#include "common/logger.h"
#include "common/service_registry.h"
#include "data/remote/firebase_data_bridge.h"
#include "platform/shared_preferences.h"
#include "platform/user_data_directory.h"
#include "support/test_support.h"

#include <QtCore/QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace brevane {
namespace {

using brevane::testing::runTask;

TEST(ScreenUtils, DeviceClassesFollowTheWindowSize)
{
    struct Row {
        double width, height;
        PlatformType platform;
        bool landscapeTab, touch, smallPhone, landscapePhone;
    };
    const Row rows[] = {
        {1300, 800, PlatformType::desktop, true, true, false, false},
        {1500, 900, PlatformType::desktop, false, false, false, false},
        {600, 1300, PlatformType::phone, false, true, false, false},
        {390, 800, PlatformType::phone, false, true, true, false},
        {900, 1300, PlatformType::tablet, false, true, false, false},
        {900, 600, PlatformType::desktop, true, true, false, false},
        {1280, 3000, PlatformType::desktop, true, true, false, true},
    };
    for (const Row &row : rows) {
        initScreenUtils(row.width, row.height);
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        EXPECT_EQ(injector::platform, row.platform);
        EXPECT_EQ(isDesktop(), row.platform == PlatformType::desktop);
        EXPECT_EQ(isPhoneOrTab(), row.platform != PlatformType::desktop);
        EXPECT_EQ(isLandscapeTab(), row.landscapeTab);
        EXPECT_EQ(hasTouchInput(), row.touch);
        EXPECT_EQ(isSmallPhone(), row.smallPhone);
        EXPECT_EQ(isLandscapePhone(), row.landscapePhone);
        EXPECT_EQ(injector::windowWidth, row.width);
    }
    initScreenUtils(0, 0);
    EXPECT_FALSE(isLandscapePhone()); // no division by a zero width
}

TEST(AppVersion, FromTheVersionFileOrThePackage)
{
    std::vector<std::string> lines;
    auto previous = setDebugPrintSink([&](std::string_view line) { lines.emplace_back(line); });
    auto package = [](std::string version, std::string build) {
        return [=] { return PackageInfo{version, build}; };
    };
    auto failing = []() -> PackageInfo { throw std::runtime_error("no package"); };

    EXPECT_EQ(resolveAppVersion(R"({"versionName":"2.3.1","macosBuildNumber":57})", failing), "2.3.1.57");
    EXPECT_EQ(resolveAppVersion(R"({"versionName":"2.3.1","macosBuildNumber":"57"})", failing), "2.3.1.57");
    EXPECT_EQ(resolveAppVersion(R"({"versionName":"2.3.1"})", failing), "2.3.1");
    EXPECT_EQ(resolveAppVersion(std::nullopt, package("2.3.1", "57")), "2.3.1.57");
    EXPECT_EQ(resolveAppVersion(std::nullopt, package("2.3.1.9", "57")), "2.3.1.9");
    EXPECT_EQ(resolveAppVersion(std::nullopt, package("2.3.1", "")), "2.3.1");
    // A file without a version name falls back to the package.
    EXPECT_EQ(resolveAppVersion(R"({"other":1})", package("1.0", "2")), "1.0.2");
    EXPECT_TRUE(lines.empty());

    EXPECT_EQ(resolveAppVersion("{broken", package("1.0", "2")), "1.0.2");
    EXPECT_EQ(resolveAppVersion(R"({"versionName":5})", package("1.0", "")), "1.0");
    EXPECT_FALSE(resolveAppVersion(std::nullopt, failing));
    setDebugPrintSink(previous);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Error parsing version.json: ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("Error parsing version.json: ", 0), 0u);
    EXPECT_EQ(lines[2], "Error getting package info: no package");
}

TEST(InitInjector, RegistersWhatExistsAndWorksOutTheVersion)
{
    QTemporaryDir data, work;
    platform::setUserDataDirectory(data.path().toStdString());
    platform::SharedPreferences::resetInstanceForTesting();
    const fs::path previous = fs::current_path();
    fs::current_path(work.path().toStdString());
    fs::create_directories("scripts/release");
    std::ofstream("scripts/release/version.json") << R"({"versionName":"4.5.6","macosBuildNumber":7})";
    sl().reset();

    runTask(initInjector());

    EXPECT_TRUE(sl().isRegistered<platform::SharedPreferences>());
    EXPECT_EQ(sl().get<FirebaseDataBridge>(), dataBridge());
    EXPECT_EQ(injector::appVersion, "4.5.6.7");

    fs::current_path(previous);
    sl().reset();
    platform::SharedPreferences::resetInstanceForTesting();
    platform::setUserDataDirectory({});
}

} // namespace
} // namespace brevane

#include "app/app_config.h"

namespace brevane {
namespace {

TEST(AppConfig, OneProcessWideConfigurationWithTheBuildsValues)
{
    EXPECT_EQ(&appConfig(), &appConfig());
    EXPECT_FALSE(appConfig().storageBucket().empty());
}

} // namespace
} // namespace brevane
