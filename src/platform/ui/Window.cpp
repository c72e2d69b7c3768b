#include "platform/ui/Window.h"

#include "platform/ui/FocusChain.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowAccessible.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

namespace {
QPointer<Window> &key() {
    static QPointer<Window> window;
    return window;
}
const char *levelProperty = "sf_windowLevel";
constexpr int kFirstFrameFallbackMs = 500;

// Sees the window system's first expose of a window. The expose is painted and flushed while it
// is handled, so a call queued from here runs once that frame is out.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget *window, std::function<void()> then) : QObject(window), m_then(std::move(then)) {
        QTimer::singleShot(kFirstFrameFallbackMs, this, &FirstFrameWatch::fire);
        QWindow *handle = window->windowHandle();
        if (handle && handle->isExposed())
            QTimer::singleShot(0, this, &FirstFrameWatch::fire);
        else if (handle)
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose)
            QTimer::singleShot(0, this, [this, handle = QPointer<QWindow>(static_cast<QWindow *>(watched))] {
                if (handle && handle->isExposed())
                    fire();
            });
        return false;
    }

private:
    void fire() {
        if (!m_then)
            return;
        const std::function<void()> then = std::move(m_then);
        m_then = nullptr;
        deleteLater();
        then();
    }

    std::function<void()> m_then;
};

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
    // Painted, not styled: a style sheet here would put every widget of the app under the
    // style sheet engine, which costs each widget made (the start-up builds hundreds), and a
    // palette would pass the black on to every child.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Keyboard::install();
    KeyboardFocus::install();
    WindowAccessible::install();
}

void Window::paintEvent(QPaintEvent *event) {
    QPainter(this).fillRect(event->rect(), Qt::black);
}

bool Window::focusNextPrevChild(bool next) {
    // Asked as the focused widget hides (its screen went under another): the focus stays in the
    // nearest view still shown, where the screen that comes in finds it, not on another control.
    if (QWidget *focus = QApplication::focusWidget();
        focus && focus->window() == this && !focus->isVisible()) {
        QWidget *shown = focus->parentWidget();
        while (shown != this && !shown->isVisible())
            shown = shown->parentWidget();
        shown->setFocus(Qt::OtherFocusReason);
        return true;
    }
    QWidget *control = FocusChain::next(this, next);
    if (!control)
        return false;
    control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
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

void Window::afterFirstFrame(std::function<void()> then) {
    if (then)
        new FirstFrameWatch(this, std::move(then));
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
