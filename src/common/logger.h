#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace brevane {

enum class LogLevel { info, warning, error, debug };

// The kinds of console lines of the event log.
enum class ConsoleMessageType { validationError, error, info, event };

// The system's levelled log. Lines go to a sink (standard error by default);
// the production configuration writes nothing. Never pass secrets here.
class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view message) { write(LogLevel::debug, message); }
    static void info(std::string_view message) { write(LogLevel::info, message); }
    static void warning(std::string_view message) { write(LogLevel::warning, message); }
    static void error(std::string_view message) { write(LogLevel::error, message); }

    static void write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one. Tests capture lines with it.
    static Sink setSink(Sink sink);
    static void setEnabled(bool enabled);
    static bool isEnabled();
};

// Plain debug-console line, written in every configuration (diagnostics of
// start-up steps and the like go here rather than to the Logger).
void debugPrint(std::string_view line);

// Replaces the debug-console output; returns the previous one.
std::function<void(std::string_view)> setDebugPrintSink(std::function<void(std::string_view)> sink);

// The top-level `logger`: logs at info.
inline void logger(std::string_view message) { Logger::info(message); }

const char *logLevelName(LogLevel level);

} // namespace brevane
