#include <gtest/gtest.h>

#include "common/network_failure.h"
#include "common/task.h"
#include "platform/network_error_mapping.h"
#include "support/test_support.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <memory>

namespace brevane::platform {
namespace {

using brevane::testing::processEventsUntil;

// Runs a GET to `url` and answers the mapped failure.
std::exception_ptr failureOfGet(const QUrl &url)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(5000);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    EXPECT_TRUE(processEventsUntil([&] { return reply->isFinished(); }, std::chrono::seconds(15)));
    return networkFailureOf(*reply);
}

TEST(NetworkErrorMapping, ClosedLocalPortIsConnectionRefused)
{
    quint16 port = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        port = server.serverPort();
    }
    const auto failure = failureOfGet(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    ASSERT_TRUE(failure);
    EXPECT_EQ(classifyNetworkFailure(failure), NetworkFailureKind::connectionRefused);
    EXPECT_THROW(std::rethrow_exception(failure), SocketException);
}

TEST(NetworkErrorMapping, ServerClosingTheConnectionIsConnectionLost)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->abort();
        });
    });
    const auto failure = failureOfGet(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())));
    ASSERT_TRUE(failure);
    EXPECT_EQ(classifyNetworkFailure(failure), NetworkFailureKind::connectionLost);
}

TEST(NetworkErrorMapping, HttpErrorStatusIsNoNetworkFailure)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    const auto failure = failureOfGet(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(server.serverPort())));
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), HttpException);
    EXPECT_FALSE(classifyNetworkFailure(failure).has_value());
}

TEST(NetworkErrorMapping, UnresolvableHostIsHostLookup)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://brevane-test.invalid/")));
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Some resolvers take long on a machine without a network; then the case
    // cannot be observed here.
    if (!processEventsUntil([&] { return reply->isFinished(); }, std::chrono::seconds(5)))
        GTEST_SKIP() << "name lookup did not answer quickly";
    if (reply->error() != QNetworkReply::HostNotFoundError)
        GTEST_SKIP() << "resolver answered " << reply->errorString().toStdString();
    EXPECT_EQ(classifyNetworkFailure(networkFailureOf(*reply)), NetworkFailureKind::hostLookup);
}

} // namespace
} // namespace brevane::platform
