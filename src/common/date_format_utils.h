#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace brevane {

class DateFormatUtils {
public:
    // The current local time as "hh:mm:ss a" (12-hour clock, AM or PM).
    static std::string getCurrentTimeForConsole();
    // The same for given hours, minutes and seconds of a day.
    static std::string consoleTime(int hour, int minute, int second);
};

// Same length and `equal` for every pair at the same index; the same object
// is equal without calling `equal`; stops at the first failing pair.
template<class A, class B, class Equal>
bool listEqualsCheck(const std::vector<A> &a, const std::vector<B> &b, Equal equal)
{
    if (a.size() != b.size())
        return false;
    if constexpr (std::is_same_v<A, B>) {
        if (&a == &b)
            return true;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!equal(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace brevane
