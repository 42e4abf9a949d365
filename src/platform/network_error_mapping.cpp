#include "platform/network_error_mapping.h"

#include "common/network_failure.h"
#include "common/task.h"

#include <QtNetwork/QNetworkReply>

#include <cerrno>

namespace brevane::platform {

std::exception_ptr networkFailureOf(const QNetworkReply &reply)
{
    const std::string detail = reply.errorString().toStdString();
    const std::string host = reply.url().host().toStdString();
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return nullptr;
    case QNetworkReply::HostNotFoundError:
        return std::make_exception_ptr(
            SocketException("Failed host lookup: '" + host + "'", OSError{"No address associated with hostname", 7}));
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return std::make_exception_ptr(SocketException("Connection refused", OSError{"Connection refused", ECONNREFUSED}));
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return std::make_exception_ptr(HttpClientException("Connection closed before the response was complete: " + detail));
    case QNetworkReply::SslHandshakeFailedError:
        return std::make_exception_ptr(HandshakeException("Handshake error: " + detail));
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return std::make_exception_ptr(TimeoutException(std::chrono::milliseconds(reply.request().transferTimeout()),
                                                        "Request timed out: " + detail));
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError: {
        // Qt folds several socket errors into these; keep the OS's wording.
        return std::make_exception_ptr(SocketException(detail));
    }
    default:
        break;
    }
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status > 0)
        return std::make_exception_ptr(HttpException("HTTP status " + std::to_string(status) + ": " + detail));
    return std::make_exception_ptr(HttpClientException(detail));
}

void throwIfNetworkFailure(const QNetworkReply &reply)
{
    if (std::exception_ptr failure = networkFailureOf(reply))
        std::rethrow_exception(failure);
}

} // namespace brevane::platform
