#pragma once

#include "common/error_info.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brevane {

class FirebaseDataBridge;

// The library's entry point: the executable calls it once, with the launch
// arguments, after it has made the window and the engine. Opens the guarded
// zone, starts the bootstrap in it and returns at once.
void brevaneMain(std::vector<std::string> arguments);

// The event log's report event, built from an uncaught error.
struct HandleBugReportEvent {
    std::string text;
};

// What the zone handler needs of the event log: EventLogBloc registers
// itself in the service registry under this type as well.
class EventLogReports {
public:
    virtual ~EventLogReports() = default;
    virtual void add(HandleBugReportEvent event) = 0;
};

// The steps the bootstrap runs, replaceable for tests.
struct BootstrapSteps {
    std::function<void()> installCrashReporting;
    std::function<QCoro::Task<void>()> initializePreferences;
    std::function<QCoro::Task<void>()> initInjector;
    std::function<std::shared_ptr<FirebaseDataBridge>()> dataBridge;
    std::function<QCoro::Task<void>()> startAnalytics;
    std::function<void(const std::vector<std::string> &)> startRootView;
};

BootstrapSteps defaultBootstrapSteps();

// Opens the guarded zone and starts `bootstrapApp` in it.
void runGuarded(std::vector<std::string> arguments, BootstrapSteps steps);

// The bootstrap, in its fixed order; failures leave it for the zone.
QCoro::Task<void> bootstrapApp(std::vector<std::string> arguments, BootstrapSteps steps);

// The zone's error handler; never fails.
void handleUncaughtZoneError(std::exception_ptr error, const StackTrace &stack);

// The text form of the launch arguments ("[a, b]").
std::string argumentsText(const std::vector<std::string> &arguments);

} // namespace brevane
