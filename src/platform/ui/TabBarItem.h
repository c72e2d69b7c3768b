#pragma once
#include <QObject>
#include <QPixmap>

// A screen's entry in the tab bar: title, picture, selected picture and badge (a null text is
// no badge).
class TabBarItem : public QObject {
    Q_OBJECT
public:
    explicit TabBarItem(QObject *parent = nullptr) : QObject(parent) {}

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    QPixmap selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const QPixmap &image);
    QString badgeValue() const { return m_badge; }
    void setBadgeValue(const QString &badge);

signals:
    void changed();

private:
    QString m_title;
    QPixmap m_image;
    QPixmap m_selectedImage;
    QString m_badge;
};
