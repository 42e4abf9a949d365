#include "support/test_support.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/images/image.h"
#include "toolkit/images/render_image.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widget_test_helpers.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/error_widget.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

using namespace brevane::toolkit;

namespace {

// A 2x1 PNG: red on the left, blue on the right.
QByteArray twoPixelPng()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Serves "/ok.png" and answers 404 for anything else; counts requests.
class ImageServer {
public:
    ImageServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    ++requests;
                    const bool ok = request.startsWith("GET /ok.png ");
                    const QByteArray body = ok ? twoPixelPng() : QByteArray("missing");
                    socket->write((ok ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                                  + QByteArray("Content-Length: ") + QByteArray::number(body.size())
                                  + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path);
    }
    int requests = 0;

private:
    QTcpServer m_server;
};

} // namespace

TEST(ImageFit, FittedSizesFollowTheFit)
{
    struct Case {
        const char *name;
        BoxFit fit;
        Size source, destination;
    };
    // A 200x100 input into a 100x100 output.
    const Case cases[] = {
        {"fill", BoxFit::fill, Size(200, 100), Size(100, 100)},
        {"contain", BoxFit::contain, Size(200, 100), Size(100, 50)},
        {"cover", BoxFit::cover, Size(100, 100), Size(100, 100)},
        {"fitWidth", BoxFit::fitWidth, Size(200, 100), Size(100, 50)},
        {"fitHeight", BoxFit::fitHeight, Size(100, 100), Size(100, 100)},
        {"none", BoxFit::none, Size(100, 100), Size(100, 100)},
        {"scaleDown", BoxFit::scaleDown, Size(200, 100), Size(100, 50)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FittedSizes f = applyBoxFit(c.fit, Size(200, 100), Size(100, 100));
        EXPECT_TRUE(sameSize(f.source, c.source)) << f.source.width() << "x" << f.source.height();
        EXPECT_TRUE(sameSize(f.destination, c.destination));
    }
    EXPECT_TRUE(sameSize(applyBoxFit(BoxFit::fill, Size(0, 10), Size(10, 10)).destination, Size(0, 0)));
}

TEST(ImageWidget, MemoryImageSizesByItsPixelsAndAspect)
{
    WidgetTester tester;
    ImageCache::instance().clear();
    tester.pumpWidget(topLeft(Image::memory(twoPixelPng(), {})));
    auto *r = tester.findRenderObject<RenderImage>();
    ASSERT_TRUE(r);
    EXPECT_SIZE(r->size(), 2, 1);
    // A width alone keeps the aspect ratio.
    tester.pumpWidget(topLeft(Image::memory(twoPixelPng(), {.width = 100})));
    EXPECT_SIZE(tester.findRenderObject<RenderImage>()->size(), 100, 50);
    // Contain in a square: bands above and below, red left, blue right.
    tester.pumpWidget(topLeft(Image::memory(twoPixelPng(), {.width = 100, .height = 100, .fit = BoxFit::contain})));
    const QImage shot = tester.renderImage();
    EXPECT_EQ(pixelAt(shot, 50, 10), QColor(Qt::white));
    EXPECT_EQ(pixelAt(shot, 10, 50), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(shot, 90, 50), QColor(0, 0, 255));
    EXPECT_FALSE(tester.hasErrors());
}

TEST(ImageWidget, BadSourcesShowTheErrorBuilderOrTheErrorDisplay)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        WidgetRef (*make)(const QString &, Image::Args);
        QString source;
        const char *expected;
    };
    const Case cases[] = {
        {"undecodable bytes",
         [](const QString &s, Image::Args a) { return Image::memory(s.toUtf8(), std::move(a)); },
         QStringLiteral("not an image"), "Invalid image data"},
        {"missing file", &Image::file, dir.filePath(QStringLiteral("missing.png")), "Unable to load image file"},
        {"bad address", &Image::network, QStringLiteral("ftp://example.com/a.png"), "Invalid image URL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WidgetTester tester;
        QString shown;
        tester.pumpWidget(topLeft(c.make(c.source, {.errorBuilder = [&shown](BuildContext &, const QString &error) {
            shown = error;
            return SizedBox::make({.width = 7, .height = 7});
        }})));
        EXPECT_TRUE(shown.contains(QLatin1String(c.expected))) << shown.toStdString();
        EXPECT_FALSE(tester.hasErrors());
        // Without a builder: the error display, and the error is reported.
        WidgetTester plain;
        plain.pumpWidget(topLeft(c.make(c.source, {.width = 40, .height = 30})));
        ASSERT_EQ(plain.findElements<ErrorWidget>().size(), 1u);
        EXPECT_SIZE(plain.sizeOf(plain.findElement<ErrorWidget>()), 40, 30);
        EXPECT_FALSE(plain.takeErrors().empty());
    }
}

TEST(ImageWidget, NetworkImagesLoadOnceAndReportHttpErrors)
{
    ImageServer server;
    ImageCache::instance().clear();
    WidgetTester tester;
    tester.pumpWidget(topLeft(Image::network(server.url(QStringLiteral("ok.png")), {.width = 20})));
    auto *r = tester.findRenderObject<RenderImage>();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->image().isNull()); // still loading
    ASSERT_TRUE(brevane::testing::processEventsUntil([&] {
        tester.pump();
        return !tester.findRenderObject<RenderImage>()->image().isNull();
    }));
    EXPECT_SIZE(tester.findRenderObject<RenderImage>()->size(), 20, 10);
    EXPECT_EQ(server.requests, 1);

    // A second image of the same address comes from the cache.
    WidgetTester other;
    other.pumpWidget(topLeft(Image::network(server.url(QStringLiteral("ok.png")), {.width = 20})));
    EXPECT_FALSE(other.findRenderObject<RenderImage>()->image().isNull());
    EXPECT_EQ(server.requests, 1);

    QString shown;
    tester.pumpWidget(topLeft(Image::network(server.url(QStringLiteral("gone.png")),
                                             {.errorBuilder = [&shown](BuildContext &, const QString &error) {
                                                 shown = error;
                                                 return SizedBox::shrink();
                                             }})));
    ASSERT_TRUE(brevane::testing::processEventsUntil([&] {
        tester.pump();
        return !shown.isEmpty();
    }));
    EXPECT_TRUE(shown.contains(QLatin1String("statusCode: 404")));
    // A failed load is not cached: the next resolve asks again.
    EXPECT_FALSE(ImageCache::instance().containsKey(NetworkImage(server.url(QStringLiteral("gone.png"))).cacheKey()));
}

TEST(ImageWidget, DecodeSizeShrinksTheDecodedImage)
{
    MemoryImage provider(twoPixelPng());
    provider.cacheWidth = 64;
    const ImageInfo info = provider.decode(provider.bytes());
    EXPECT_EQ(info.image.size(), QSize(64, 32));
}
