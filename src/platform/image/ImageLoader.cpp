#include "platform/image/ImageLoader.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QtConcurrent>

#include "platform/net/NetworkAccess.h"
#include "platform/store/DataDir.h"
#include "platform/store/StoreWriter.h"

namespace {
constexpr qint64 kDefaultMemoryLimit = 48ll * 1024 * 1024;
constexpr int kTransferTimeoutMs = 15000;

QImage decodeFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QImage::fromData(file.readAll());
}

// A picture that cannot be kept is fetched again next time; the failure is logged.
void writeFile(const QString &path, const QByteArray &bytes) {
    if (const QString error = StoreWriter::write(path, bytes); !error.isEmpty())
        qWarning("picture cache: a picture could not be stored: %s", qPrintable(error));
}
} // namespace

ImageLoader::ImageLoader(const QString &cacheDir, QObject *parent, QNetworkAccessManager *network)
    : QObject(parent), m_dir(cacheDir.isEmpty() ? QDir(DataDir::path()).filePath("ImageCache") : cacheDir),
      m_network(network ? network : NetworkAccess::manager()) {
    DataDir::makeFolder(m_dir);
    m_memory.setMaxCost(kDefaultMemoryLimit);
    m_pool.setMaxThreadCount(2);
}

ImageLoader::~ImageLoader() {
    for (auto &p : m_pending) {
        if (p.reply) {
            p.reply->disconnect(this);
            p.reply->abort();
        }
    }
    m_pool.waitForDone();
}

namespace {
QPointer<ImageLoader> &sharedLoader() {
    static QPointer<ImageLoader> instance;
    return instance;
}

// Picture conversions in the pool use Qt's global pool, which the application takes down
// before it frees its children: the pool's jobs end first, while it is still there.
void finishSharedLoaderJobs() {
    if (ImageLoader *loader = sharedLoader())
        loader->waitForDiskWrites();
}
} // namespace

ImageLoader *ImageLoader::shared() {
    QPointer<ImageLoader> &instance = sharedLoader();
    if (!instance) {
        instance = new ImageLoader({}, qApp);
        qAddPostRoutine(finishSharedLoaderJobs);
    }
    return instance;
}

QString ImageLoader::cacheFilePath(const QString &key) const {
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(m_dir).filePath(QString::fromLatin1(hash));
}

void ImageLoader::setImage(QLabel *view, const QString &url, const QPixmap &placeholder, Completion done) {
    if (!view)
        return;
    QPointer<QLabel> guard(view);
    if (placeholder.isNull())
        view->clear();
    else
        view->setPixmap(placeholder);
    start(
        url, view, true,
        [guard](const QImage &image) {
            if (guard)
                guard->setPixmap(QPixmap::fromImage(image));
        },
        std::move(done));
}

void ImageLoader::setImage(QAbstractButton *button, const QString &url, const QPixmap &placeholder,
                           Completion done) {
    if (!button)
        return;
    QPointer<QAbstractButton> guard(button);
    button->setIcon(placeholder.isNull() ? QIcon() : QIcon(placeholder));
    start(
        url, button, true,
        [guard](const QImage &image) {
            if (guard)
                guard->setIcon(QIcon(QPixmap::fromImage(image)));
        },
        std::move(done));
}

namespace {
// A memory-only key that no address can take.
QString fittedKey(const QString &url, const QSize &pixels) {
    return QStringLiteral("%1\n%2x%3").arg(url).arg(pixels.width()).arg(pixels.height());
}

// The copy in the format the view's pixmap takes, so showing it converts nothing on the main
// thread (a look such as the grey one comes without an alpha channel in another byte order).
QImage forShowing(const QImage &image) {
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

QImage sizedTo(const QImage &picture, const QSize &pixels) {
    return pixels.isEmpty() || picture.size() == pixels
               ? picture
               : picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A picture as a file of the cache.
void writePng(const QImage &image, const QString &path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    writeFile(path, bytes);
}
} // namespace

void ImageLoader::setFittedImage(QLabel *view, const QString &url, bool keepShown, const Look &look) {
    if (!view)
        return;
    const qreal ratio = view->devicePixelRatioF();
    const QSize pixels = (QSizeF(view->size()) * ratio).toSize();
    if (url.isEmpty() || (pixels.isEmpty() && !look.derive)) {
        setImage(view, url);
        return;
    }
    // The picture as shown: a look is kept under its own key.
    const QString shownKey = look.derive ? url + look.keyEnding : url;
    const QString key = fittedKey(shownKey, pixels);
    cancel(view);
    const quint64 token = track(view);
    QPointer<QLabel> guard(view);
    auto wanted = [this, guard, token] { return guard && m_targets.value(guard) == token; };
    auto show = [guard, ratio](const QImage &image) {
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(ratio);
        guard->setPixmap(pixmap);
    };
    if (const QImage *hit = m_memory.object(key)) {
        show(*hit);
        return;
    }
    const QImage *kept = m_memory.object(shownKey);
    if (!keepShown) {
        // As setImage: at once when the picture is in memory, until its fitted copy is there.
        if (kept)
            view->setPixmap(QPixmap::fromImage(*kept));
        else
            view->clear();
    }
    // A look not kept yet is made from the picture, also when the view has moved on by then;
    // a kept one is only scaled.
    const bool make = look.derive && !kept && !diskImageExists(shownKey);
    const Derive derive = make ? look.derive : Derive();
    // Not as the view's own load (that would take its token): the copy is made in the pool
    // and delivered while the view still wants this picture.
    loadImage(make ? url : shownKey, make ? nullptr : view,
              [this, key, shownKey, pixels, derive, wanted, show](const QImage &source) {
                  if (source.isNull() || (!derive && !wanted()))
                      return;
                  auto *watcher = new QFutureWatcher<QImage>(this);
                  connect(watcher, &QFutureWatcher<QImage>::finished, this,
                          [this, watcher, key, shownKey, source, derive, wanted, show] {
                              const QImage image = watcher->result();
                              watcher->deleteLater();
                              if (image.isNull())
                                  return;
                              remember(key, image);
                              if (wanted())
                                  show(image);
                              if (derive)
                                  keepLook(source, derive, shownKey);
                          });
                  // The look of the fitted copy (a filter of each pixel looks the same made
                  // before or after the scaling), so the tile waits for a quarter of the work.
                  watcher->setFuture(QtConcurrent::run(&m_pool, [source, pixels, derive] {
                      const QImage sized = sizedTo(source, pixels);
                      return forShowing(derive ? derive(sized) : sized);
                  }));
              });
}

void ImageLoader::keepLook(const QImage &source, const Derive &derive, const QString &key) {
    const QString path = cacheFilePath(key);
    // Below the loads and looks still to be shown, as the cache's writes are. The loader waits
    // for its pool before it goes, and what it was sent then goes with it.
    m_pool.start(
        [this, source, derive, key, path] {
            const QImage look = derive(source);
            if (look.isNull())
                return;
            writePng(look, path);
            QMetaObject::invokeMethod(
                this, [this, look, key] { remember(key, look); }, Qt::QueuedConnection);
        },
        -1);
}

void ImageLoader::loadImage(const QString &url, QObject *context, Completion done) {
    start(url, context, false, {}, std::move(done));
}

quint64 ImageLoader::track(QObject *target) {
    const quint64 token = m_nextToken++;
    if (!target)
        return token;
    if (!m_targets.contains(target))
        connect(target, &QObject::destroyed, this, [this, target] { m_targets.remove(target); });
    m_targets.insert(target, token);
    return token;
}

void ImageLoader::start(const QString &url, QObject *target, bool supersedes,
                        std::function<void(const QImage &)> deliver, Completion done) {
    if (supersedes)
        cancel(target);
    const quint64 token = supersedes ? track(target) : m_nextToken++;
    auto deliverAll = [deliver = std::move(deliver), done = std::move(done)](const QImage &image) {
        if (!image.isNull() && deliver)
            deliver(image);
        if (done)
            done(image);
    };

    const QUrl address(url);
    const bool fetchable = address.isValid() && (address.scheme() == "http" || address.scheme() == "https");
    if (const QImage *hit = m_memory.object(url)) {
        const QImage image = *hit;
        deliverAll(image);
        return;
    }
    if (url.isEmpty() || (!fetchable && !diskImageExists(url))) {
        deliverAll({});
        return;
    }

    const bool first = !m_pending.contains(url);
    m_pending[url].waiters.append({token, target, target != nullptr, supersedes && target, deliverAll});
    if (!first)
        return;
    if (diskImageExists(url))
        readFromDisk(url);
    else
        fetch(url);
}

void ImageLoader::cancel(QObject *target) {
    if (!target)
        return;
    if (m_targets.contains(target))
        m_targets[target] = 0; // whatever is on its way is no longer wanted
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        it->waiters.removeIf([target](const Waiter &w) { return w.target == target; });
        // Nobody wants this picture any more: stop its transfer.
        if (it->waiters.isEmpty() && it->reply) {
            QNetworkReply *reply = it->reply;
            it = m_pending.erase(it);
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        } else {
            ++it;
        }
    }
}

void ImageLoader::readFromDisk(const QString &key) {
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key] {
        const QImage image = watcher->result();
        watcher->deleteLater();
        if (!m_pending.contains(key))
            return;
        const QUrl address(key);
        if (image.isNull() && (address.scheme() == "http" || address.scheme() == "https"))
            fetch(key); // unreadable file: fetch it again
        else
            finish(key, image);
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, decodeFile, cacheFilePath(key)));
}

void ImageLoader::fetch(const QString &key) {
    QNetworkRequest request{QUrl(key)};
    // An engine handed in that has gone: back to the app's own.
    QNetworkAccessManager *network = m_network ? m_network.data() : NetworkAccess::manager();
    QNetworkReply *reply = network->get(request);
    NetworkAccess::limit(reply, m_downloadLimit, kTransferTimeoutMs);
    m_pending[key].reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        auto it = m_pending.find(key);
        if (it == m_pending.end() || it->reply != reply)
            return;
        it->reply = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (NetworkAccess::limitHit(reply) != NetworkAccess::Limit::None ||
            reply->error() != QNetworkReply::NoError || status >= 400) {
            // The path only: the query and Qt's error text (which repeats the address) stay out.
            qWarning("Picture load failed: %s (error %d, HTTP %d)", qPrintable(reply->url().path()),
                     int(reply->error()), status);
            finish(key, {});
            return;
        }
        const QByteArray bytes = reply->readAll();
        const QString path = cacheFilePath(key);
        auto *watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key] {
            const QImage image = watcher->result();
            watcher->deleteLater();
            finish(key, image);
        });
        watcher->setFuture(QtConcurrent::run(&m_pool, [bytes, path] {
            QImage image = QImage::fromData(bytes);
            if (!image.isNull())
                writeFile(path, bytes);
            return image;
        }));
    });
}

void ImageLoader::finish(const QString &key, const QImage &image) {
    const Pending pending = m_pending.take(key);
    if (!image.isNull())
        remember(key, image);
    for (const Waiter &w : pending.waiters) {
        if (w.hasTarget && !w.target)
            continue; // its view or context has gone
        if (w.supersedes) {
            if (m_targets.value(w.target) != w.token)
                continue; // superseded or cancelled
        }
        w.deliver(image);
    }
}

void ImageLoader::remember(const QString &key, const QImage &image) {
    const qint64 cost = std::max<qint64>(1, image.sizeInBytes());
    if (cost <= m_memory.maxCost())
        m_memory.insert(key, new QImage(image), cost);
}

QImage ImageLoader::imageFromMemory(const QString &key) const {
    const QImage *image = m_memory.object(key);
    return image ? *image : QImage();
}

bool ImageLoader::diskImageExists(const QString &key) const {
    return !key.isEmpty() && QFile::exists(cacheFilePath(key));
}

void ImageLoader::storeImage(const QImage &image, const QString &key) {
    if (image.isNull() || key.isEmpty())
        return;
    remember(key, image);
    const QString path = cacheFilePath(key);
    // Below the loads waiting in the pool: the copy in memory serves until the file is there,
    // so writing it must not hold up pictures still to be shown.
    m_pool.start([image, path] { writePng(image, path); }, -1);
}

void ImageLoader::clearMemory() {
    m_memory.clear();
}

void ImageLoader::setMemoryLimit(qint64 bytes) {
    m_memory.setMaxCost(bytes);
}

qint64 ImageLoader::memoryLimit() const {
    return m_memory.maxCost();
}

qint64 ImageLoader::memoryUse() const {
    return m_memory.totalCost();
}

void ImageLoader::waitForDiskWrites() {
    m_pool.waitForDone();
}
