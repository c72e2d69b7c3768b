/*
 * Plain values passed between the app and the trade kit's services: item page settings, the
 * signed-in user and the error a failure callback receives.
 */
#pragma once
#include <QColor>
#include <QDateTime>
#include <QString>

// Records of the Taobao trade kit.
struct TaeTaokeParams {
    QString pid;
    void setPid(const QString &value) { pid = value; }
};

struct TaeWebViewUISettings {
    QColor titleColor;
    QColor tintColor;
    QColor barTintColor;
    void setTitleColor(const QColor &c) { titleColor = c; }
    void setTintColor(const QColor &c) { tintColor = c; }
    void setBarTintColor(const QColor &c) { barTintColor = c; }
};

struct TaeUser {
    QString nick;
    QString avatarUrl;
};

struct TaeError {
    long code = 0;
    QString description;
};
