#pragma once

#include <exception>

class QNetworkReply;

namespace brevane::platform {

// The failure of a finished request as the network failure classes
// (common/network_failure.h) describe it; null when the request succeeded
// at the network level (an HTTP error status is not a network failure and
// gives an HttpException).
std::exception_ptr networkFailureOf(const QNetworkReply &reply);

// Throws networkFailureOf(reply) when there is one.
void throwIfNetworkFailure(const QNetworkReply &reply);

} // namespace brevane::platform
