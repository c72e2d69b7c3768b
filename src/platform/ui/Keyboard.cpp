#include "platform/ui/Keyboard.h"

#include "platform/system/NotificationCenter.h"
#include "platform/ui/Screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariantMap>

Keyboard::Keyboard() {
    connect(qApp, &QApplication::focusChanged, this, &Keyboard::focusChanged);
    qApp->installEventFilter(this);
}

bool Keyboard::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // Desktop dialogs (the picker's file dialog) keep theirs.
        if (w->isWindow() || w->window()->inherits("QDialog") || isTextInput(w) ||
            w->inherits("QAbstractSpinBox"))
            return false;
        // A button is reached by Tab but not focused by a click, which leaves the keyboard up;
        // the buttons inside a text field (its clear button) are part of the field.
        if ((w->inherits("QAbstractButton") || w->inherits("QComboBox")) && !isInTextInput(w))
            w->setFocusPolicy(Qt::TabFocus);
        else if (w->focusPolicy() & Qt::ClickFocus)
            w->setFocusPolicy(Qt::NoFocus);
    }
    return false;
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

bool Keyboard::isInTextInput(const QWidget *w) {
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (isTextInput(w))
            return true;
    return false;
}

void Keyboard::endEditing(QWidget *view) {
    QWidget *focus = QApplication::focusWidget();
    // Only a text field gives the focus up; a pressed button keeps it (its click would be lost).
    if (!view || !isTextInput(focus) || !(focus == view || view->isAncestorOf(focus)))
        return;
    // The focus goes back to the view (the window, for a field that is the view), so that no
    // other field takes it and the keyboard goes on from there.
    QWidget *rest = view != focus ? view : focus->window();
    if (rest && rest != focus)
        rest->setFocus(Qt::OtherFocusReason);
    else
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
