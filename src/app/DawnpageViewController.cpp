/*
 * Lays the full-screen guide pages over the main window and takes them away again, reusing one
 * controller and one view for each showing. The view is built once, with the pages side by side in
 * a paging scroll view and the enter button on the last. show() rewinds and showGuide() attaches
 * the view and takes the keyboard; the button, Return and Escape go through pressEnterButton() to
 * hideGuide(), and guideHidden() detaches the view after the wait. m_animating spans both waits,
 * and showGuide() and hideGuide() do nothing while it is set.
 */
#include "app/DawnpageViewController.h"

#include "framework/FeatureContract.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Covering.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/OverlayAccessible.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "widgets/Looks.h"
#include "widgets/PictureView.h"

#include <QPushButton>
#include <functional>

namespace {
// A QPointer turns null by itself when the guide is deleted, for example with the application that
// is its parent, so sharedGuide() then builds a new one instead of returning a dangling pointer.
QPointer<DawnpageViewController> &guide() {
    static QPointer<DawnpageViewController> one;
    return one;
}
constexpr int ShowHideMs = 400;

// The words each guide picture carries, for a screen reader; the last page's button says 立即体验.
QString guidePageWords(int page) {
    return page == 0 ? QStringLiteral("精选好货，千万商品，一键上架到你的小店")
                     : QStringLiteral("分享赚钱，分享到微信、QQ，好友购买你赚佣金");
}

// The show and hide animations move nothing: they only take their 0.4 seconds.
void afterShowHide(std::function<void()> done) {
    ViewAnimation::animate(0, {}, std::move(done), ViewAnimation::EaseInOut, ShowHideMs);
}
} // namespace

DawnpageViewController *DawnpageViewController::sharedGuide() {
    // Main thread only: made on first use, with its view, and kept for the process.
    if (!guide()) {
        guide() = new DawnpageViewController;
        guide()->setParent(Application::sharedApplication());
        // Loading the view runs viewDidLoad(), which creates m_pageScroll and m_keys; show() and
        // showGuide() use them without a null check.
        guide()->view();
    }
    return guide();
}

void DawnpageViewController::show() {
    DawnpageViewController *g = sharedGuide();
    g->m_pageScroll->setContentOffset(QPointF(0, 0));
    g->showGuide();
}

void DawnpageViewController::hide() {
    sharedGuide()->hideGuide();
}

void DawnpageViewController::reset() {
    if (guide()) {
        // view() would build a view that was not loaded yet, so ask first.
        if (guide()->isViewLoaded())
            delete guide()->view();
        delete guide().data();
    }
    guide() = nullptr;
}

QWidget *DawnpageViewController::loadView() {
    auto *view = new QWidget;
    view->resize(Screen::size());
    return view;
}

void DawnpageViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    QWidget *v = view();
    Looks::fill(v, Qt::white);

    m_mainBounds = QRect(QPoint(0, 0), Screen::size());
    const int h = v->height();
    // A height of exactly 480 takes the second set: 320x480 shows 002 and 003, 320x568 shows 2 and
    // 3.
    m_names = h > 480 ? QStringList{"2", "3"} : QStringList{"002", "003"};

    m_pageScroll = new ScrollView(v);
    m_pageScroll->setGeometry(m_mainBounds);
    m_pageScroll->setBounces(false);
    m_pageScroll->setPagingEnabled(true);
    m_pageScroll->setContentSize(QSizeF(v->width() * m_names.size(), h));

    for (int i = 0; i < m_names.size(); ++i) {
        auto *page = new PictureView(QRect(i * v->width(), 0, v->width(), h), m_pageScroll->contentView());
        page->setPixmap(Image::imageNamed(m_names.at(i)));
        page->setAccessibleName(guidePageWords(i));
        if (i == m_names.size() - 1) {
            m_enter = new QPushButton(page);
            m_enter->setObjectName("enterButton");
            m_enter->setFlat(true);
            m_enter->setStyleSheet("QPushButton { border: none; background: transparent; }");
            // Taller screens lift the button further from the bottom. At 375x667 the offset is
            // -130, so it starts at x 187 - 72 = 115 and y 667 - 130 - 24 = 513.
            const int offset = h < 490 ? -60 : h < 570 ? -100 : h < 670 ? -130 : -145;
            // 144 by 47 centred on (half width, height + offset), in the last page's coordinates.
            m_enter->setGeometry(m_mainBounds.width() / 2 - 72, m_mainBounds.height() + offset - 24, 144, 47);
            m_enter->setAccessibleName(QStringLiteral("立即体验"));
            connect(m_enter, &QPushButton::clicked, this, [this] { pressEnterButton(m_enter); });
        }
    }
    // The arrows turn the pages; Return and Escape enter the app, as the last page's button does.
    OverlayAccessible::expose(v, QAccessible::Dialog, QString());
    m_keys = new OverlayKeys(v, [this] { pressEnterButton(); });
    m_keys->setKeyHandler([this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pressEnterButton();
            return true;
        }
        return m_pageScroll->scrollByKey(key);
    });
}

QRect DawnpageViewController::onscreenFrame() const {
    const QSize size = Screen::size();
    return QRect(0, NavigationBar::StatusBarHeight, size.width(),
                 size.height() - NavigationBar::StatusBarHeight);
}

Window *DawnpageViewController::mainWindow() const {
    if (ApplicationDelegate *delegate = Application::sharedApplication()->delegate())
        if (Window *window = delegate->window())
            return window;
    return Window::keyWindow();
}

// Checks isViewLoaded() first so that asking does not build the view. isVisibleTo() judges the
// view relative to its parent, so a guide in a hidden window still counts as on screen.
bool DawnpageViewController::isOnScreen() {
    return isViewLoaded() && view()->parentWidget() && view()->isVisibleTo(view()->parentWidget());
}

void DawnpageViewController::showGuide() {
    if (m_animating || isOnScreen())
        return;
    Window *window = mainWindow();
    if (!window)
        return;
    view()->setGeometry(onscreenFrame());
    window->addSubview(view());
    // What lies under the guide shows through its status bar strip but takes no keys.
    Covering::cover(view());
    m_keys->hold();
    OverlayAccessible::announce(view());
    m_animating = true;
    // reset() can delete the guide during the wait, so the callback holds a QPointer and does
    // nothing once it is null.
    afterShowHide([self = QPointer<DawnpageViewController>(this)] {
        if (self)
            self->guideShown();
    });
}

void DawnpageViewController::guideShown() {
    m_animating = false;
}

void DawnpageViewController::hideGuide() {
    if (m_animating || !isOnScreen())
        return;
    // The keyboard is given back at once, while the view itself stays until guideHidden() runs.
    m_keys->release();
    m_animating = true;
    afterShowHide([self = QPointer<DawnpageViewController>(this)] {
        if (self)
            self->guideHidden();
    });
}

void DawnpageViewController::guideHidden() {
    m_animating = false;
    view()->hide();
    // Without a parent the view is no longer deleted along with the window, and isOnScreen() turns
    // false, so the next showGuide() can attach it again.
    view()->setParent(nullptr);
}

void DawnpageViewController::pressEnterButton(QObject *) {
    hideGuide();
    UserDefaults *defaults = UserDefaults::standardUserDefaults();
    defaults->setBool(false, DefaultsKeys::firstLaunch);
    defaults->synchronize();
}
