#include "toolkit/images/image_provider.h"

#include "common/app_exception.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QImageReader>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace brevane::toolkit {

// --------------------------------------------------------------- completer

int ImageStreamCompleter::addListener(Listener listener)
{
    const int id = m_nextId++;
    if (m_image && listener.onImage)
        listener.onImage(*m_image);
    else if (m_error && listener.onError)
        listener.onError(*m_error);
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void ImageStreamCompleter::removeListener(int id)
{
    m_listeners.erase(id);
}

void ImageStreamCompleter::setImage(ImageInfo info)
{
    m_image = std::move(info);
    // Listeners may remove themselves while being told.
    const auto listeners = m_listeners;
    for (const auto &[id, l] : listeners)
        if (l.onImage && m_listeners.count(id))
            l.onImage(*m_image);
}

void ImageStreamCompleter::setError(const QString &error)
{
    m_error = error;
    const auto listeners = m_listeners;
    for (const auto &[id, l] : listeners)
        if (l.onError && m_listeners.count(id))
            l.onError(error);
}

void ImageStreamCompleter::reportChunk(const ImageChunkEvent &event)
{
    const auto listeners = m_listeners;
    for (const auto &[id, l] : listeners)
        if (l.onChunk && m_listeners.count(id))
            l.onChunk(event);
}

// ------------------------------------------------------------------- cache

ImageCache &ImageCache::instance()
{
    static ImageCache cache;
    return cache;
}

std::shared_ptr<ImageStreamCompleter>
ImageCache::putIfAbsent(const QString &key, const std::function<std::shared_ptr<ImageStreamCompleter>()> &loader)
{
    if (auto it = m_entries.find(key); it != m_entries.end())
        return *it;
    auto completer = loader();
    // A load that fails leaves the cache so the next resolve retries.
    if (!completer->error())
        m_entries.insert(key, completer);
    return completer;
}

// ---------------------------------------------------------------- provider

std::shared_ptr<ImageStreamCompleter> ImageProvider::resolve() const
{
    const QString key = cacheKey();
    return ImageCache::instance().putIfAbsent(key, [this, key] {
        auto completer = std::make_shared<ImageStreamCompleter>();
        completer->addListener({.onImage = {}, .onError = [key](const QString &) { ImageCache::instance().evict(key); },
                                .onChunk = {}});
        load(completer);
        return completer;
    });
}

QString ImageProvider::sizeKey() const
{
    return QStringLiteral("@%1x%2x%3").arg(cacheWidth.value_or(0)).arg(cacheHeight.value_or(0)).arg(scale);
}

ImageInfo ImageProvider::decode(const QByteArray &bytes) const
{
    if (bytes.isEmpty())
        throw AppException("Image data is empty");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if ((cacheWidth || cacheHeight) && full.isValid() && !full.isEmpty()) {
        // Decode smaller, keeping the aspect ratio when only one side is given.
        int w = cacheWidth.value_or(0), h = cacheHeight.value_or(0);
        if (w > 0 && h <= 0)
            h = std::max(1, int(std::lround(double(full.height()) * w / full.width())));
        else if (h > 0 && w <= 0)
            w = std::max(1, int(std::lround(double(full.width()) * h / full.height())));
        if (w > 0 && h > 0)
            reader.setScaledSize(QSize(w, h));
    }
    QImage image = reader.read();
    if (image.isNull())
        throw AppException("Invalid image data: " + reader.errorString().toStdString());
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return ImageInfo{std::move(image), scale > 0 ? scale : 1.0};
}

namespace {
void decodeInto(const ImageProvider &provider, const QByteArray &bytes,
                const std::shared_ptr<ImageStreamCompleter> &completer)
{
    try {
        completer->setImage(provider.decode(bytes));
    } catch (const std::exception &e) {
        completer->setError(QString::fromStdString(e.what()));
    }
}
} // namespace

MemoryImage::MemoryImage(QByteArray bytes, double scale) : m_bytes(std::move(bytes))
{
    this->scale = scale;
    m_digest = QString::fromLatin1(QCryptographicHash::hash(m_bytes, QCryptographicHash::Sha1).toHex());
}

QString MemoryImage::cacheKey() const
{
    return QStringLiteral("memory:") + m_digest + sizeKey();
}

void MemoryImage::load(const std::shared_ptr<ImageStreamCompleter> &completer) const
{
    decodeInto(*this, m_bytes, completer);
}

FileImage::FileImage(QString path, double scale) : m_path(std::move(path))
{
    this->scale = scale;
}

QString FileImage::cacheKey() const
{
    return QStringLiteral("file:") + m_path + sizeKey();
}

void FileImage::load(const std::shared_ptr<ImageStreamCompleter> &completer) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        completer->setError(QStringLiteral("Unable to load image file %1: %2").arg(m_path, file.errorString()));
        return;
    }
    decodeInto(*this, file.readAll(), completer);
}

NetworkImage::NetworkImage(QString url, double scale, QHash<QByteArray, QByteArray> headers)
    : m_url(std::move(url)), m_headers(std::move(headers))
{
    this->scale = scale;
}

QString NetworkImage::cacheKey() const
{
    return QStringLiteral("network:") + m_url + sizeKey();
}

namespace {
QNetworkAccessManager &network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}
} // namespace

void NetworkImage::load(const std::shared_ptr<ImageStreamCompleter> &completer) const
{
    const QUrl url(m_url.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        completer->setError(QStringLiteral("Invalid image URL: %1").arg(m_url));
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (auto it = m_headers.begin(); it != m_headers.end(); ++it)
        request.setRawHeader(it.key(), it.value());
    QNetworkReply *reply = network().get(request);
    // The decode settings travel by value: the provider may be gone when
    // the reply arrives.
    auto decoder = std::make_shared<MemoryImage>(QByteArray(), scale);
    decoder->cacheWidth = cacheWidth;
    decoder->cacheHeight = cacheHeight;
    const QString shownUrl = m_url;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [completer](qint64 received, qint64 total) {
        completer->reportChunk({received, total > 0 ? std::optional<qint64>(total) : std::nullopt});
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, completer, decoder, shownUrl] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError && status == 0) {
            completer->setError(QStringLiteral("Failed to load image %1: %2").arg(shownUrl, reply->errorString()));
            return;
        }
        if (status != 200) {
            completer->setError(QStringLiteral("HTTP request failed, statusCode: %1, %2").arg(status).arg(shownUrl));
            return;
        }
        decodeInto(*decoder, reply->readAll(), completer);
    });
}

} // namespace brevane::toolkit
