#pragma once

// The failures a network request can raise, and which of them are network
// failures of which kind (callers decide on retries from the kind).

#include "common/app_exception.h"

#include <exception>
#include <optional>
#include <string>

namespace brevane {

// An operating-system error: its message and code.
struct OSError {
    std::string message;
    std::optional<int> errorCode;
};

// A failure of the socket layer (host lookup, connect, read, write).
class SocketException : public AppException {
public:
    explicit SocketException(std::string message, std::optional<OSError> osError = std::nullopt);
    const std::string &message() const { return m_message; }
    const std::optional<OSError> &osError() const { return m_osError; }

private:
    std::string m_message;
    std::optional<OSError> m_osError;
};

// A failure of the secure-connection layer.
class TlsException : public AppException {
public:
    explicit TlsException(const std::string &message) : AppException(message) {}
};

// The TLS handshake failed.
class HandshakeException : public TlsException {
public:
    explicit HandshakeException(const std::string &message) : TlsException(message) {}
};

// The HTTP client's failure (the request did not yield a response).
class HttpClientException : public AppException {
public:
    explicit HttpClientException(const std::string &message) : AppException(message) {}
    const std::string message() const { return what(); }
};

// The HTTP layer's failure (a malformed or broken exchange).
class HttpException : public AppException {
public:
    explicit HttpException(const std::string &message) : AppException(message) {}
    const std::string message() const { return what(); }
};

enum class NetworkFailureKind { hostLookup, tlsHandshake, connectionRefused, networkUnreachable, connectionLost };

// The short code written into traces and error texts ("dns", "tls" ...).
const char *networkFailureCode(NetworkFailureKind kind);

// The kind of network failure `error` is, or nothing for other errors.
std::optional<NetworkFailureKind> classifyNetworkFailure(const std::exception_ptr &error);

namespace detail {
bool looksLikeLostConnection(const std::string &message);
std::optional<NetworkFailureKind> preConnectionKind(const std::string &message, std::optional<int> osErrorCode);
} // namespace detail

} // namespace brevane
