#pragma once
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>
#include <functional>

class QAbstractButton;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;

// Loads pictures by address into image views and buttons. A picture is looked for in memory
// (bounded), then on disk (a folder in the data folder, file names hashed from the keys), then
// fetched over HTTP; reading, decoding and writing run off the main thread. A view or button
// shows its placeholder until its picture arrives; a failed load leaves the placeholder.
// A new load into the same view cancels the previous one, so a reused list cell never shows
// the picture of the row it showed before.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    // image is null when the load failed (or had no address).
    using Completion = std::function<void(const QImage &image)>;

    // cacheDir empty: "ImageCache" in the data folder; network null: the app's engine
    // (NetworkAccess::manager()).
    explicit ImageLoader(const QString &cacheDir = {}, QObject *parent = nullptr,
                         QNetworkAccessManager *network = nullptr);
    ~ImageLoader() override;
    static ImageLoader *shared();

    // Shows the placeholder (an empty pixmap clears the view), then the picture at url.
    // At once when the picture is in memory.
    void setImage(QLabel *view, const QString &url, const QPixmap &placeholder = {}, Completion done = {});
    void setImage(QAbstractButton *button, const QString &url, const QPixmap &placeholder = {},
                  Completion done = {});
    // A pure function of a picture (a filter), run in the loader's pool.
    using Derive = std::function<QImage(const QImage &source)>;
    // A look of a picture: the filter and the ending of the key its result is kept under (in
    // memory and on disk), such as "+0000" for the address plus "+0000".
    struct Look {
        QString keyEnding;
        Derive derive;
    };

    // For a view that stretches its picture over its whole size (scaled contents), such as a
    // list tile: shows the picture scaled to the view's size in the loader's pool, and keeps
    // that copy in memory beside the picture, so showing it again, as a reused tile does,
    // scales nothing on the main thread (the view would otherwise scale it at every first
    // paint). Until the copy is there the view is cleared, or shows the picture as it is when
    // that is in memory; keepShown leaves what it shows instead (a variant of the same picture,
    // or a new size). A view without a size yet gets the picture as setImage gives it.
    // With a look the view shows the picture in that look (unscaled in a view without a size),
    // made in the same pool job that scales it unless it is kept already, so the main thread
    // only shows it. The look of the whole picture is made afterwards and kept, even when the
    // view has moved on.
    void setFittedImage(QLabel *view, const QString &url, bool keepShown = false, const Look &look = {});
    // Stops delivering a pending picture to target (a view, a button or a loadImage context).
    void cancel(QObject *target);
    // Loads a picture for code that draws it itself; context ends and cancels the delivery.
    void loadImage(const QString &url, QObject *context, Completion done);

    QImage imageFromMemory(const QString &key) const;
    bool diskImageExists(const QString &key) const;
    // Keeps a picture made by the app (a derived picture under its own key, such as the address
    // plus "+0000") in memory and on disk.
    void storeImage(const QImage &image, const QString &key);
    void clearMemory();

    // A picture whose body passes this many bytes fails unread (16 MB).
    void setDownloadLimit(qint64 bytes) { m_downloadLimit = bytes; }
    void setMemoryLimit(qint64 bytes);
    qint64 memoryLimit() const;
    qint64 memoryUse() const;
    QString cacheDir() const { return m_dir; }
    QString cacheFilePath(const QString &key) const;
    // Waits for pending disk writes (used at shut-down and by tests).
    void waitForDiskWrites();

private:
    struct Waiter {
        quint64 token;
        QPointer<QObject> target;
        bool hasTarget;
        bool supersedes; // a view or button: a newer load into it replaces this one
        std::function<void(const QImage &)> deliver;
    };
    struct Pending {
        QList<Waiter> waiters;
        QPointer<QNetworkReply> reply; // the engine may go first at exit
    };

    void start(const QString &url, QObject *target, bool supersedes,
               std::function<void(const QImage &)> deliver, Completion done);
    void readFromDisk(const QString &key);
    void fetch(const QString &key);
    void finish(const QString &key, const QImage &image);
    void remember(const QString &key, const QImage &image);
    // Makes the look of the whole picture in the pool, after what is to be shown, and keeps it
    // in memory and on disk.
    void keepLook(const QImage &source, const Derive &derive, const QString &key);
    quint64 track(QObject *target);

    QString m_dir;
    QPointer<QNetworkAccessManager> m_network;
    QCache<QString, QImage> m_memory; // cost in bytes
    QHash<QString, Pending> m_pending;
    QHash<QObject *, quint64> m_targets; // the current load of each target
    quint64 m_nextToken = 1;
    QThreadPool m_pool;
    qint64 m_downloadLimit = 16ll * 1024 * 1024;
};
