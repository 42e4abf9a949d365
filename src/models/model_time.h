#pragma once

// Dates of stored documents and the random ids of projects, pages and apps.
// Dates are microseconds since the epoch; pages and templates store them as
// "Timestamp(seconds=S, nanoseconds=N)" texts, the form the backend's own
// timestamp values print as.

#include "common/json.h"

#include <chrono>
#include <optional>
#include <string>

namespace brevane {

using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

DateTime dateTimeNow();
int64_t microsSinceEpoch(DateTime time);
DateTime dateTimeFromMicros(int64_t micros);

// "Timestamp(seconds=..., nanoseconds=...)".
std::string timestampText(DateTime time);
// Reads the text form of a stored timestamp; none for null, a non-text value
// or a text without "(" or with unreadable numbers.
std::optional<DateTime> timestampToDate(const Json &value);
// A date as a stored timestamp value, null for none.
Json timestampJson(const std::optional<DateTime> &time);

// Local date-time as "YYYY-MM-DD hh:mm:ss.mmm", with three more digits of
// microseconds only when they are not zero.
std::string localDateTimeText(DateTime time);

// `length` characters drawn uniformly from the 62 letters and digits.
std::string randomIdOf(int length);
inline std::string randomId() { return randomIdOf(28); }

} // namespace brevane
