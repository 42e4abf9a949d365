#include "common/logger.h"

#include <cstdio>
#include <mutex>

namespace brevane {

namespace {

void writeToStderr(LogLevel level, std::string_view message)
{
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), int(message.size()), message.data());
    std::fflush(stderr);
}

void printToStdout(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct LogState {
    std::mutex mutex;
    Logger::Sink sink = writeToStderr;
    std::function<void(std::string_view)> print = printToStdout;
#ifdef BREVANE_PRODUCTION
    bool enabled = false;
#else
    bool enabled = true;
#endif
};

LogState &state()
{
    static LogState s;
    return s;
}

} // namespace

const char *logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::info: return "info";
    case LogLevel::warning: return "warning";
    case LogLevel::error: return "error";
    case LogLevel::debug: return "debug";
    }
    return "info";
}

void Logger::write(LogLevel level, std::string_view message)
{
    Sink sink;
    {
        std::lock_guard lock(state().mutex);
        if (!state().enabled)
            return;
        sink = state().sink;
    }
    if (sink)
        sink(level, message);
}

Logger::Sink Logger::setSink(Sink sink)
{
    std::lock_guard lock(state().mutex);
    std::swap(sink, state().sink);
    return sink;
}

void Logger::setEnabled(bool enabled)
{
    std::lock_guard lock(state().mutex);
    state().enabled = enabled;
}

bool Logger::isEnabled()
{
    std::lock_guard lock(state().mutex);
    return state().enabled;
}

void debugPrint(std::string_view line)
{
    std::function<void(std::string_view)> print;
    {
        std::lock_guard lock(state().mutex);
        print = state().print;
    }
    if (print)
        print(line);
}

std::function<void(std::string_view)> setDebugPrintSink(std::function<void(std::string_view)> sink)
{
    std::lock_guard lock(state().mutex);
    std::swap(sink, state().print);
    return sink;
}

} // namespace brevane
