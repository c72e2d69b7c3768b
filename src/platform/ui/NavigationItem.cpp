/*
 * Holds what a screen shows in the bar and emits changed() so that a listener can redraw. The view
 * and bar item setters ignore the object already held; otherwise they retire the old one, store
 * the new one, then emit. The title and back button setters emit even for an equal value.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"

#include <QWidget>

NavigationItem::NavigationItem(QObject *parent) : QObject(parent) {}

NavigationItem::~NavigationItem() {
    // setTitleView() sets no parent, so the view is deleted here; the QPointer is null if
    // something else destroyed it first.
    delete m_titleView.data();
}

BarButtonItem *NavigationItem::leftBarButtonItem() const {
    return m_left;
}

BarButtonItem *NavigationItem::rightBarButtonItem() const {
    return m_right;
}

void NavigationItem::setTitle(const QString &title) {
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget *view) {
    if (m_titleView == view)
        return;
    if (m_titleView) {
        m_titleView->hide();
        m_titleView->deleteLater();
    }
    m_titleView = view;
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item) {
    if (m_left == item)
        return;
    if (m_left) {
        if (QWidget *v = m_left->customView())
            v->hide();
        m_left->deleteLater();
    }
    m_left = item;
    // An item that already has a parent keeps it.
    if (item && !item->parent())
        item->setParent(this);
    emit changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item) {
    if (m_right == item)
        return;
    if (m_right) {
        if (QWidget *v = m_right->customView())
            v->hide();
        m_right->deleteLater();
    }
    m_right = item;
    if (item && !item->parent())
        item->setParent(this);
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
    m_hidesBackButton = hides;
    emit changed();
}
