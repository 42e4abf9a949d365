#include "models/model_time.h"

#include <QtCore/QDateTime>

#include <charconv>
#include <random>

namespace brevane {

DateTime dateTimeNow()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

int64_t microsSinceEpoch(DateTime time)
{
    return time.time_since_epoch().count();
}

DateTime dateTimeFromMicros(int64_t micros)
{
    return DateTime(std::chrono::microseconds(micros));
}

std::string timestampText(DateTime time)
{
    const int64_t micros = microsSinceEpoch(time);
    // Floor division so that dates before the epoch keep a positive remainder.
    int64_t seconds = micros / 1000000;
    int64_t rest = micros % 1000000;
    if (rest < 0) {
        rest += 1000000;
        --seconds;
    }
    return "Timestamp(seconds=" + std::to_string(seconds) + ", nanoseconds=" + std::to_string(rest * 1000) + ")";
}

namespace {
std::optional<int64_t> integerAfterEquals(std::string_view part)
{
    const auto eq = part.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    std::string_view digits = part.substr(eq + 1);
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ')
        digits.remove_suffix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}
} // namespace

std::optional<DateTime> timestampToDate(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    const std::string &text = value.get_ref<const std::string &>();
    const auto open = text.find('(');
    if (open == std::string::npos)
        return std::nullopt;
    const auto close = text.find(')', open);
    std::string_view inner(text);
    inner = inner.substr(open + 1, close == std::string::npos ? std::string_view::npos : close - open - 1);
    const auto comma = inner.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto seconds = integerAfterEquals(inner.substr(0, comma));
    const auto nanos = integerAfterEquals(inner.substr(comma + 1));
    if (!seconds || !nanos)
        return std::nullopt;
    // Out of range values would overflow the microsecond count.
    if (*seconds > 9'000'000'000'000 || *seconds < -9'000'000'000'000)
        return std::nullopt;
    return dateTimeFromMicros(*seconds * 1000000 + *nanos / 1000);
}

Json timestampJson(const std::optional<DateTime> &time)
{
    return time ? Json(timestampText(*time)) : Json();
}

std::string localDateTimeText(DateTime time)
{
    const int64_t micros = microsSinceEpoch(time);
    int64_t millis = micros / 1000;
    int64_t extra = micros % 1000;
    if (extra < 0) {
        extra += 1000;
        --millis;
    }
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millis);
    std::string text = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
    if (extra != 0) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%03d", int(extra));
        text += buf;
    }
    return text;
}

std::string randomIdOf(int length)
{
    static constexpr std::string_view chars = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz1234567890";
    if (length <= 0)
        return {};
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, chars.size() - 1);
    std::string id;
    id.reserve(size_t(length));
    for (int i = 0; i < length; ++i)
        id.push_back(chars[pick(engine)]);
    return id;
}

} // namespace brevane
