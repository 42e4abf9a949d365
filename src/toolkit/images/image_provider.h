#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace brevane::toolkit {

// A decoded image and how many image pixels make one logical pixel.
struct ImageInfo {
    QImage image;
    double scale = 1.0;
};

// Download progress of an image that is still loading.
struct ImageChunkEvent {
    qint64 cumulativeBytesLoaded = 0;
    std::optional<qint64> expectedTotalBytes;
};

// The shared result of loading one image: pending, then an image or an
// error. Listeners added after it completed are called at once.
class ImageStreamCompleter {
public:
    struct Listener {
        std::function<void(const ImageInfo &)> onImage;
        std::function<void(const QString &error)> onError;
        std::function<void(const ImageChunkEvent &)> onChunk;
    };
    int addListener(Listener listener);
    void removeListener(int id);

    bool isDone() const { return m_image.has_value() || m_error.has_value(); }
    const std::optional<ImageInfo> &image() const { return m_image; }
    const std::optional<QString> &error() const { return m_error; }

    void setImage(ImageInfo info);
    void setError(const QString &error);
    void reportChunk(const ImageChunkEvent &event);

private:
    std::map<int, Listener> m_listeners;
    int m_nextId = 1;
    std::optional<ImageInfo> m_image;
    std::optional<QString> m_error;
};

// Where an image comes from. resolve() returns the shared completer of the
// process-wide image cache: one load per key; a failed load is dropped from
// the cache so a later resolve tries again.
class ImageProvider {
public:
    virtual ~ImageProvider() = default;
    std::shared_ptr<ImageStreamCompleter> resolve() const;
    // Identifies the decoded result (source plus decode size).
    virtual QString cacheKey() const = 0;

    // Decode at most this many pixels wide/high (aspect kept when only one
    // is given); unset decodes at full size.
    std::optional<int> cacheWidth, cacheHeight;
    double scale = 1.0;

    // Decodes `bytes` at the requested decode size; throws AppException
    // with a readable message when they are not an image.
    ImageInfo decode(const QByteArray &bytes) const;

protected:
    virtual void load(const std::shared_ptr<ImageStreamCompleter> &completer) const = 0;
    QString sizeKey() const;
};

// Bytes already in memory.
class MemoryImage : public ImageProvider {
public:
    explicit MemoryImage(QByteArray bytes, double scale = 1.0);
    QString cacheKey() const override;
    const QByteArray &bytes() const { return m_bytes; }

protected:
    void load(const std::shared_ptr<ImageStreamCompleter> &completer) const override;

private:
    QByteArray m_bytes;
    QString m_digest;
};

// A file on the local disk.
class FileImage : public ImageProvider {
public:
    explicit FileImage(QString path, double scale = 1.0);
    QString cacheKey() const override;
    const QString &path() const { return m_path; }

protected:
    void load(const std::shared_ptr<ImageStreamCompleter> &completer) const override;

private:
    QString m_path;
};

// An image fetched over HTTP(S).
class NetworkImage : public ImageProvider {
public:
    explicit NetworkImage(QString url, double scale = 1.0, QHash<QByteArray, QByteArray> headers = {});
    QString cacheKey() const override;
    const QString &url() const { return m_url; }

protected:
    void load(const std::shared_ptr<ImageStreamCompleter> &completer) const override;

private:
    QString m_url;
    QHash<QByteArray, QByteArray> m_headers;
};

// The process-wide cache of image loads.
class ImageCache {
public:
    static ImageCache &instance();
    std::shared_ptr<ImageStreamCompleter> putIfAbsent(const QString &key,
                                                      const std::function<std::shared_ptr<ImageStreamCompleter>()> &loader);
    bool containsKey(const QString &key) const { return m_entries.contains(key); }
    void evict(const QString &key) { m_entries.remove(key); }
    void clear() { m_entries.clear(); }
    int count() const { return int(m_entries.size()); }

private:
    QHash<QString, std::shared_ptr<ImageStreamCompleter>> m_entries;
};

} // namespace brevane::toolkit
