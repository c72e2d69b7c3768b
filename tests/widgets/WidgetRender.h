#pragma once
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

// Renders a widget on a light ground into the artefacts folder (SHOPFRONT_ARTIFACTS) for a look.
inline QImage renderArtifact(QWidget *widget, const QString &name,
                             const QColor &ground = QColor(240, 240, 240)) {
    widget->ensurePolished();
    QImage image(widget->size() * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(ground);
    {
        QPainter painter(&image);
        widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    const QString dir = qEnvironmentVariable("SHOPFRONT_ARTIFACTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + ".png"));
    }
    return image;
}
