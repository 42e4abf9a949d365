#pragma once

#include <memory>

// Start-up registration of the shared services, and the process-wide values
// of the editor that code reaches directly: the device class of the window,
// its size and the application's version.

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>

namespace brevane {

enum class PlatformType { phone, tablet, desktop };

class Processor;

namespace injector {
// Desktop until the root view first calls initScreenUtils.
extern PlatformType platform;
extern double windowWidth;
extern double windowHeight;
// Set at the end of initInjector; absent when it could not be worked out.
extern std::optional<std::string> appVersion;

// The interpreter's root scope "System" (package "main"), holding the
// read-only device variables `dw` and `dh`. Set once by initInjector;
// setting it again fails.
std::shared_ptr<Processor> systemProcessor();
void setSystemProcessor(std::shared_ptr<Processor> processor);
} // namespace injector

// The responsive rules: a desktop window is at least 1280 wide or wider
// than tall; a mobile window is below 700 wide.
bool isDesktopWindow(double width, double height);
bool isMobileWindow(double width);

// Sets the device class and window size from the root view's logical size.
void initScreenUtils(double width, double height);

bool isDesktop();
bool isPhone();
bool isTab();
bool isPhoneOrTab();
bool isLandscapeTab();
bool isSmallPhone();
bool isLandscapePhone();
bool hasTouchInput();
// No mouse is connected.
bool isTouchDevice();

// What the platform says of the installed package.
struct PackageInfo {
    std::string version;
    std::string buildNumber;
};

// The application version from the release version file's content (when
// there is one) or else from the package information; failures are written
// as debug lines and give nothing.
std::optional<std::string> resolveAppVersion(const std::optional<std::string> &versionFile,
                                             const std::function<PackageInfo()> &packageInfo);
// The package information of this build.
PackageInfo currentPackageInfo();

// Fills the process-wide service registry, in its fixed order. Runs once
// per process.
QCoro::Task<void> initInjector();

} // namespace brevane
