#include <gtest/gtest.h>

#include "common/network_failure.h"
#include "common/task.h"

namespace brevane {
namespace {

using Kind = NetworkFailureKind;

TEST(NetworkFailure, ClassifiesByTypeMessageAndCode)
{
    struct Row {
        const char *name;
        std::exception_ptr error;
        std::optional<Kind> kind;
    };
    auto ptr = [](auto e) { return std::make_exception_ptr(e); };
    const Row rows[] = {
        {"tls", ptr(TlsException("bad certificate")), Kind::tlsHandshake},
        {"handshake subtype", ptr(HandshakeException("handshake error")), Kind::tlsHandshake},
        {"socket refused by macOS code only", ptr(SocketException("odd", OSError{"odd", 61})), Kind::connectionRefused},
        {"socket refused by text", ptr(SocketException("Connection refused")), Kind::connectionRefused},
        {"socket unknown without code", ptr(SocketException("weird")), Kind::connectionLost},
        {"socket lookup in OS message", ptr(SocketException("x", OSError{"No address associated with hostname", 7})),
         Kind::hostLookup},
        {"socket unreachable code", ptr(SocketException("x", OSError{"y", 101})), Kind::networkUnreachable},
        {"client closed", ptr(HttpClientException("Connection closed while receiving data")), Kind::connectionLost},
        {"client lookup any case", ptr(HttpClientException("FAILED HOST LOOKUP: 'a.b'")), Kind::hostLookup},
        {"client refused capitals", ptr(HttpClientException("CONNECTION REFUSED")), Kind::connectionRefused},
        {"client fetch", ptr(HttpClientException("Failed to fetch")), Kind::connectionLost},
        {"http unknown", ptr(HttpException("Bad response")), std::nullopt},
        {"http reset", ptr(HttpException("Connection reset by peer")), Kind::connectionLost},
        {"time-out", ptr(TimeoutException(std::chrono::milliseconds(5))), std::nullopt},
        {"format error", ptr(std::invalid_argument("FormatException")), std::nullopt},
        {"non-standard", ptr(1), std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(classifyNetworkFailure(row.error), row.kind) << row.name;
    EXPECT_FALSE(classifyNetworkFailure(nullptr).has_value());
}

TEST(NetworkFailure, CodesInOrder)
{
    EXPECT_STREQ(networkFailureCode(Kind::hostLookup), "dns");
    EXPECT_STREQ(networkFailureCode(Kind::tlsHandshake), "tls");
    EXPECT_STREQ(networkFailureCode(Kind::connectionRefused), "refused");
    EXPECT_STREQ(networkFailureCode(Kind::networkUnreachable), "unreachable");
    EXPECT_STREQ(networkFailureCode(Kind::connectionLost), "connection-lost");
}

} // namespace
} // namespace brevane
