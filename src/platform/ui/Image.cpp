/*
 * Resolves picture names to resource paths through an index built once, on first use, and loads
 * each resolved path into a pixmap cache. pathFor does the lookup for both exists and imageNamed,
 * so they agree on what a name means.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Screen.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

namespace {
// Base name (without extension) -> resource path; png before svg before others.
const QHash<QString, QString> &index() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        auto rank = [](const QString &path) {
            const QString ext = QFileInfo(path).suffix().toLower();
            return ext == "png" ? 0 : ext == "svg" ? 1 : 2;
        };
        QDirIterator it(":/images", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            const QString name = info.completeBaseName();
            // Directories are not part of the key, so equal names in different folders compete:
            // the lower rank wins, and at equal rank the first one met stays.
            for (const QString &key : {name, info.fileName()}) {
                auto existing = m.constFind(key);
                if (existing == m.constEnd() || rank(path) < rank(*existing))
                    m.insert(key, path);
            }
        }
        return m;
    }();
    return map;
}

QString stripExtension(const QString &name) {
    // Only known picture endings are cut: "photo.PNG" becomes "photo", while "icon.v2" stays
    // whole.
    const int dot = name.lastIndexOf('.');
    const QString ext = dot > 0 ? name.mid(dot + 1).toLower() : QString();
    return (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "svg" || ext == "gif") ? name.left(dot)
                                                                                           : name;
}
} // namespace

QString Image::pathFor(const QString &name) {
    if (name.isEmpty())
        return {};
    const QString base = stripExtension(name);
    const QString variant = QString("%1-%2h").arg(base).arg(Screen::height());
    // At height 568, "tab1.png" is looked up as "tab1-568h", "tab1", then "tab1.png". The base
    // name comes before the full one, so the index's ranking can outweigh the extension asked for.
    for (const QString &key : {variant, base, name}) {
        const auto it = index().constFind(key);
        if (it != index().constEnd())
            return *it;
    }
    return {};
}

bool Image::exists(const QString &name) {
    return !pathFor(name).isEmpty();
}

QPixmap Image::imageNamed(const QString &name) {
    static QHash<QString, QPixmap> cache;
    const QString path = pathFor(name);
    if (path.isEmpty())
        return {};
    // Keyed by path, so "tab1" and "tab1.png" share one entry when they resolve alike.
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QPixmap(path));
    return *it;
}
