/*
 * Grabs a widget's current look into a PNG, making the folder first, and returns an empty string
 * when saving fails.
 */
#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString saveScreenshot(QWidget *widget, const QString &name) {
    const QString dir =
        qEnvironmentVariable("SHOPFRONT_ARTIFACTS", QDir::temp().filePath("shopfront-artifacts"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + ".png");
    return widget->grab().save(path, "PNG") ? path : QString();
}
