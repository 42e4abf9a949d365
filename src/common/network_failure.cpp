#include "common/network_failure.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace brevane {

namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool containsAny(const std::string &text, std::initializer_list<const char *> needles)
{
    return std::any_of(needles.begin(), needles.end(),
                       [&](const char *needle) { return text.find(needle) != std::string::npos; });
}

bool isAnyOf(std::optional<int> code, std::initializer_list<int> codes)
{
    return code && std::find(codes.begin(), codes.end(), *code) != codes.end();
}

} // namespace

SocketException::SocketException(std::string message, std::optional<OSError> osError)
    : AppException(osError ? message + " (OS Error: " + osError->message
                                 + (osError->errorCode ? ", errno = " + std::to_string(*osError->errorCode) : "")
                                 + ")"
                           : message)
    , m_message(std::move(message))
    , m_osError(std::move(osError))
{
}

const char *networkFailureCode(NetworkFailureKind kind)
{
    switch (kind) {
    case NetworkFailureKind::hostLookup: return "dns";
    case NetworkFailureKind::tlsHandshake: return "tls";
    case NetworkFailureKind::connectionRefused: return "refused";
    case NetworkFailureKind::networkUnreachable: return "unreachable";
    case NetworkFailureKind::connectionLost: return "connection-lost";
    }
    return "";
}

namespace detail {

bool looksLikeLostConnection(const std::string &message)
{
    return containsAny(lowerCase(message), {"connection reset", "connection abort", "software caused connection abort",
                                            "connection closed", "broken pipe", "xmlhttprequest error",
                                            "failed to fetch"});
}

std::optional<NetworkFailureKind> preConnectionKind(const std::string &message, std::optional<int> code)
{
    const std::string text = lowerCase(message);
    if (containsAny(text, {"failed host lookup", "no address associated with hostname"}))
        return NetworkFailureKind::hostLookup;
    // Connection refused on Linux, macOS and Windows.
    if (containsAny(text, {"connection refused", "actively refused"}) || isAnyOf(code, {111, 61, 10061}))
        return NetworkFailureKind::connectionRefused;
    // Network unreachable on Linux, macOS and Windows.
    if (containsAny(text, {"network is unreachable", "unreachable network"}) || isAnyOf(code, {101, 51, 10051}))
        return NetworkFailureKind::networkUnreachable;
    return std::nullopt;
}

} // namespace detail

std::optional<NetworkFailureKind> classifyNetworkFailure(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const TlsException &) {
        return NetworkFailureKind::tlsHandshake;
    } catch (const SocketException &e) {
        const auto &os = e.osError();
        const std::string text = e.message() + " " + (os ? os->message : std::string());
        const std::optional<int> code = os ? os->errorCode : std::nullopt;
        // A socket failure is never left unclassified.
        return detail::preConnectionKind(text, code).value_or(NetworkFailureKind::connectionLost);
    } catch (const HttpClientException &e) {
        if (auto kind = detail::preConnectionKind(e.message(), std::nullopt))
            return kind;
        if (detail::looksLikeLostConnection(e.message()))
            return NetworkFailureKind::connectionLost;
        return std::nullopt;
    } catch (const HttpException &e) {
        if (auto kind = detail::preConnectionKind(e.message(), std::nullopt))
            return kind;
        if (detail::looksLikeLostConnection(e.message()))
            return NetworkFailureKind::connectionLost;
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace brevane
