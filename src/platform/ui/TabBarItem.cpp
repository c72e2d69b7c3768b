/*
 * Stores what a tab displays and emits changed() after each set, even for an equal value, so
 * listeners can refresh.
 */
#include "platform/ui/TabBarItem.h"

void TabBarItem::setTitle(const QString &title) {
    m_title = title;
    emit changed();
}

void TabBarItem::setImage(const QPixmap &image) {
    m_image = image;
    emit changed();
}

void TabBarItem::setSelectedImage(const QPixmap &image) {
    m_selectedImage = image;
    emit changed();
}

void TabBarItem::setBadgeValue(const QString &badge) {
    m_badge = badge;
    emit changed();
}
