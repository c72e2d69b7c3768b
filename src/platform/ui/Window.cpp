#include "platform/ui/Window.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <QApplication>

namespace {
QPointer<Window> &key() {
    static QPointer<Window> window;
    return window;
}
const char *levelProperty = "sf_windowLevel";

// The phone's system font: the default face, with simplified Chinese forms for Chinese texts.
void useSystemFont() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QFont font = QApplication::font();
    font.setFamilies({font.family(), "Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei"});
    QApplication::setFont(font);
}
} // namespace

Window::Window(QWidget *parent) : QWidget(parent) {
    useSystemFont();
    // Nothing is being edited until a text field is tapped: the window holds the focus.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(Screen::size());
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("Window { background: black; }");
    Keyboard::install();
}

Window::~Window() {
    if (m_root)
        m_root->detachFromWindow();
}

Window *Window::keyWindow() {
    return key();
}

ViewController *Window::rootViewController() const {
    return m_root;
}

void Window::setRootViewController(ViewController *controller) {
    if (m_root == controller)
        return;
    const bool shown = isVisible();
    ViewController *old = m_root;
    if (old && shown)
        old->beginAppearanceTransition(false, false);
    m_root = controller;
    if (controller) {
        QWidget *v = controller->view();
        v->setParent(this);
        v->setGeometry(rect());
        insertSubview(v, 0);
        v->show();
        if (shown)
            controller->beginAppearanceTransition(true, false);
    }
    if (old) {
        if (shown)
            old->endAppearanceTransition();
        if (old->view()->parentWidget() == this)
            old->view()->hide();
    }
    if (controller && shown)
        controller->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
    key() = this;
    if (!focusWidget())
        setFocus();
    if (isVisible())
        return;
    if (m_root)
        m_root->beginAppearanceTransition(true, false);
    show();
    if (m_root)
        m_root->endAppearanceTransition();
}

QList<QWidget *> Window::subviews() const {
    QList<QWidget *> list;
    for (QObject *child : children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            list << w;
    return list;
}

void Window::addSubview(QWidget *view, Level level) {
    view->setParent(this);
    view->setProperty(levelProperty, int(level));
    view->show();
    view->raise();
    restackLevels();
}

void Window::insertSubview(QWidget *view, int index) {
    view->setParent(this);
    view->setProperty(levelProperty, int(NormalLevel));
    view->show();
    QList<QWidget *> normal;
    for (QWidget *w : subviews())
        if (w != view && w->property(levelProperty).toInt() == NormalLevel)
            normal << w;
    if (index < 0)
        index = 0;
    if (index < normal.size())
        view->stackUnder(normal.at(index));
    else
        view->raise();
    restackLevels();
}

void Window::restackLevels() {
    for (QWidget *w : subviews())
        if (w->property(levelProperty).toInt() > NormalLevel)
            w->raise();
}
