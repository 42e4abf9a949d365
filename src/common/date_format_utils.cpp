#include "common/date_format_utils.h"

#include <QtCore/QTime>

#include <cstdio>

namespace brevane {

std::string DateFormatUtils::getCurrentTimeForConsole()
{
    const QTime now = QTime::currentTime();
    return consoleTime(now.hour(), now.minute(), now.second());
}

std::string DateFormatUtils::consoleTime(int hour, int minute, int second)
{
    int hour12 = hour % 12;
    if (hour12 == 0)
        hour12 = 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", hour12, minute, second, hour < 12 ? "AM" : "PM");
    return text;
}

} // namespace brevane
