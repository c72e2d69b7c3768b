#include "platform/ui/Keyboard.h"

#include "platform/system/NotificationCenter.h"
#include "platform/ui/Screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariantMap>

Keyboard::Keyboard() {
    connect(qApp, &QApplication::focusChanged, this, &Keyboard::focusChanged);
}

Keyboard *Keyboard::install() {
    static Keyboard *keyboard = new Keyboard;
    return keyboard;
}

bool Keyboard::isVisible() {
    return install()->m_visible;
}

QRect Keyboard::frame() {
    return QRect(0, Screen::height() - Height, Screen::width(), Height);
}

bool Keyboard::isTextInput(const QWidget *w) {
    if (!w || !w->isEnabled())
        return false;
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return !e->isReadOnly();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return !e->isReadOnly();
    if (auto *e = qobject_cast<const QAbstractSpinBox *>(w))
        return !e->isReadOnly();
    return false;
}

void Keyboard::endEditing(QWidget *view) {
    QWidget *focus = QApplication::focusWidget();
    if (view && focus && (focus == view || view->isAncestorOf(focus)))
        focus->clearFocus();
}

void Keyboard::focusChanged(QWidget *, QWidget *now) {
    const bool wants = isTextInput(now);
    if (wants == m_visible)
        return;
    m_visible = wants;
    if (wants) {
        post(WillShowNotification);
        post(DidShowNotification);
    } else {
        post(WillHideNotification);
        post(DidHideNotification);
    }
}

void Keyboard::post(const char *name) {
    QVariantMap info{{"height", Height}, {"frame", frame()}};
    NotificationCenter::defaultCenter()->postNotificationName(name, info);
}
