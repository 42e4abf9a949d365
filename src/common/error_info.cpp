#include "common/error_info.h"

#include <execinfo.h>

#include <cstdlib>

namespace brevane {

StackTrace currentStackTrace(int skipFrames)
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    StackTrace trace;
    if (!symbols)
        return trace;
    for (int i = skipFrames; i < count; ++i) {
        trace.append("#").append(std::to_string(i - skipFrames)).append(" ").append(symbols[i]).append("\n");
    }
    std::free(symbols);
    return trace;
}

std::optional<std::string> errorText(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return std::string(e.what());
    } catch (...) {
        return std::nullopt;
    }
}

std::string errorTextOr(const std::exception_ptr &error, const std::string &fallback)
{
    return errorText(error).value_or(fallback);
}

} // namespace brevane
