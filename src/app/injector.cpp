#include "app/injector.h"

#include "common/download_utils.h"
#include "common/json.h"
#include "common/logger.h"
#include "common/service_registry.h"
#include "common/app_exception.h"
#include "compiler/data_type.h"
#include "compiler/processor/initialize_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"
#include "cubit/selection_cubit.h"
#include "data/remote/firebase_data_bridge.h"
#include "platform/shared_preferences.h"
#include "toolkit/scheduler/scheduler_binding.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QInputDevice>

namespace brevane {

namespace injector {
PlatformType platform = PlatformType::desktop;
double windowWidth = 0;
double windowHeight = 0;
std::optional<std::string> appVersion;
} // namespace injector

using injector::windowHeight;
using injector::windowWidth;

bool isDesktopWindow(double width, double height)
{
    return width >= 1280 || width > height;
}

bool isMobileWindow(double width)
{
    return width < 700;
}

void initScreenUtils(double width, double height)
{
    if (isDesktopWindow(width, height))
        injector::platform = PlatformType::desktop;
    else if (isMobileWindow(width))
        injector::platform = PlatformType::phone;
    else
        injector::platform = PlatformType::tablet;
    windowWidth = width;
    windowHeight = height;
}

bool isDesktop() { return injector::platform == PlatformType::desktop; }
bool isPhone() { return injector::platform == PlatformType::phone; }
bool isTab() { return injector::platform == PlatformType::tablet; }
bool isPhoneOrTab() { return isPhone() || isTab(); }
bool isLandscapeTab() { return isDesktop() && windowWidth < 1400; }
bool isSmallPhone() { return isPhone() && windowWidth < 400; }

bool isLandscapePhone()
{
    return isDesktop() && windowWidth != 0 && windowHeight / windowWidth > 2;
}

bool hasTouchInput()
{
    return isPhoneOrTab() || (isDesktop() && windowWidth < 1400) || isLandscapePhone();
}

bool isTouchDevice()
{
    for (const QInputDevice *device : QInputDevice::devices()) {
        if (device->type() == QInputDevice::DeviceType::Mouse || device->type() == QInputDevice::DeviceType::TouchPad)
            return false;
    }
    return true;
}

std::optional<std::string> resolveAppVersion(const std::optional<std::string> &versionFile,
                                             const std::function<PackageInfo()> &packageInfo)
{
    std::optional<std::string> version;
    if (versionFile) {
        const std::optional<Json> doc = parseJson(*versionFile);
        const Json &name = doc ? jsonMember(*doc, "versionName") : Json();
        if (!doc) {
            debugPrint("Error parsing version.json: FormatException: not valid JSON");
        } else if (!name.is_null() && !name.is_string()) {
            debugPrint("Error parsing version.json: versionName is not a text");
        } else if (name.is_string()) {
            version = name.get<std::string>();
            const Json &build = jsonMember(*doc, "macosBuildNumber");
            if (!build.is_null())
                *version += "." + (build.is_string() ? build.get<std::string>() : dumpJson(build));
        }
    }
    if (version)
        return version;
    try {
        const PackageInfo info = packageInfo();
        const auto parts = std::count(info.version.begin(), info.version.end(), '.') + 1;
        if (parts < 4 && !info.buildNumber.empty())
            return info.version + "." + info.buildNumber;
        return info.version;
    } catch (const std::exception &e) {
        debugPrint(std::string("Error getting package info: ") + e.what());
    } catch (...) {
        debugPrint("Error getting package info: unknown failure");
    }
    return std::nullopt;
}

PackageInfo currentPackageInfo()
{
    // The build number has no place in a desktop build's metadata yet.
    return PackageInfo{QCoreApplication::applicationVersion().toStdString(), std::string()};
}

namespace injector {
namespace {
std::shared_ptr<Processor> g_systemProcessor;
}

std::shared_ptr<Processor> systemProcessor()
{
    return g_systemProcessor;
}

void setSystemProcessor(std::shared_ptr<Processor> processor)
{
    if (g_systemProcessor)
        throw AppException("systemProcessor has already been set");
    g_systemProcessor = std::move(processor);
}
} // namespace injector

QCoro::Task<void> initInjector()
{
    // Steps whose classes are not part of the editor yet are named where
    // they go; each arrives with its class, in this order.
    //  1 i10n = S
    ServiceRegistry &registry = sl(); // 2
    // 3-6: the interpreter's two root scopes; every other scope of the
    // editor descends from "MainScope".
    injector::setSystemProcessor(Processor::build("System"));
    std::shared_ptr<Processor> system = injector::systemProcessor();
    for (const char *name : {"dw", "dh"}) {
        // Device size, written by the preview; user code only reads it.
        auto variable = std::make_shared<VykVariable>(name, vyk::Value::floating(1.0), DataType::doubleType(),
                                                      /*isFinal=*/true, /*nullable=*/false);
        variable->retainOnProcessDestroy = true;
        system->variables[name] = variable;
    }
    Processor::structureChanged();
    registry.registerSingleton<Processor>(system, "system");
    Processor::BuildOptions mainOptions;
    mainOptions.parent = system;
    registry.registerSingleton<Processor>(Processor::build("MainScope", mainOptions));
    // 7: packages and common functions; the built-in classes resolve on
    // first use, the predefined host functions come with their subsystem.
    initializeProcessor();
    afterBuildHook() = [](std::function<void()> callback) {
        auto *binding = toolkit::SchedulerBinding::instance();
        if (binding && binding->scheduler()) {
            binding->scheduler()->addPostFrameCallback(std::move(callback));
            binding->scheduler()->scheduleFrame();
        } else {
            QTimer::singleShot(0, std::move(callback));
        }
    };
    // 8: the key-value preferences store.
    std::shared_ptr<platform::SharedPreferences> preferences = co_await platform::SharedPreferences::getInstance();
    registry.registerSingleton<platform::SharedPreferences>(preferences);
    //  9 HiveDbService.init, 10 ImageCacheService.init
    // 11 MicroBackend (FirebaseMicroBackend), 12 AiTranscriptionClient,
    // 13 StateManagementBloc, 14 UserSession, 15 CommonSnippets,
    // 16 StackActionCubit, 17 VykStateEngine, 18 collection, endpoint and
    // widget-state interpreter functions, 19 EventLogBloc, 20 KeyFireBloc,
    // 21 ScreenConfigCubit, 22 ActionCodeBloc, 23 FirebaseConnectCubit,
    // 24 ComponentDragBloc, 25 ActionEditCubit, 26 ClickActionCubit,
    // 27 AuthenticationCubit, 28 AuthenticatedHttp account hooks,
    // 29 UserProjectCollection, 30 DioClient, 31 FigmaApiClient
    // 32: the editor's selection and issue list.
    registry.registerSingleton<SelectionCubit>(std::make_shared<SelectionCubit>());
    // 33 CreationCubit, 34 ParameterBuildCubit,
    // 35 OperationCubit, 36 UserDetailsCubit, 37 AppTemplateService,
    // 38 googleReconnectHandler and sheetsReconnectNotice,
    // 39 AiAssistantCubit, 40 VykNavigationBloc, 41 preview-device store,
    // 42 VykApiBloc, 43 VisualBoxCubit, 44 ThemeBloc, 45 GlobalBloc
    // 46: the backend bridge.
    registry.registerSingleton<FirebaseDataBridge>(dataBridge());
    // 47 FeedbackBloc, 48 AiFailureFeedbackService, 49 AiMessageFeedbackService,
    // 50 HomeCubit, 51 SettingsBloc, 52 file store, 53 AI diagnostics,
    // 54 ConnectivityManager, 55 AnalyticsService, 56 BackgroundGenerationService,
    // 57 materialWidgets, 58 ConnectivityManager.init
    // 59: the application version.
    injector::appVersion = resolveAppVersion(readLocalVersionFile(), currentPackageInfo);
}

} // namespace brevane
