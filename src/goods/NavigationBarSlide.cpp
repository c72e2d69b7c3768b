#include "goods/NavigationBarSlide.h"

#include <QWidget>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewController.h"

namespace {
constexpr int kSlideMs = 300;
}

NavigationBarSlide::NavigationBarSlide(ViewController *screen)
    : QObject(screen), m_screen(screen), m_mainBounds(QPoint(0, 0), Screen::size()) {}

qreal NavigationBarSlide::hidingLimit(qreal contentHeight, int screenHeight) {
    qreal limit = contentHeight - 487;
    if (screenHeight >= 500)
        limit -= 90 + 44;
    return limit;
}

void NavigationBarSlide::scrolled(qreal y, qreal contentHeight, bool allowed) {
    const qreal limit = hidingLimit(contentHeight, m_mainBounds.height());
    if (y > 5 && y < limit && allowed) {
        if (m_offset > y && m_ishidden && !m_isNock)
            showBar();
        else if (m_offset <= y && !m_ishidden && !m_isNock)
            hideBar();
    }
    m_offset = y;
}

QRect NavigationBarSlide::shownViewFrame() const {
    if (NavigationController *nav = m_screen->navigationController())
        return nav->contentFrame();
    return m_screen->view()->geometry();
}

void NavigationBarSlide::putBack() {
    m_ishidden = false;
    m_isNock = false;
    if (!m_screen)
        return;
    if (NavigationController *nav = m_screen->navigationController()) {
        nav->navigationBar()->setGeometry(0, NavigationBar::StatusBarHeight, m_mainBounds.width(),
                                          NavigationBar::Height);
        m_screen->view()->setGeometry(shownViewFrame());
    }
    m_screen->setNeedsStatusBarAppearanceUpdate();
}

void NavigationBarSlide::showBar() {
    m_isNock = true;
    NavigationController *nav = m_screen->navigationController();
    if (!nav)
        return;
    // Back at the screen's full width, under the status bar.
    QPointer<NavigationBarSlide> self(this);
    ViewAnimation::animate(
        kSlideMs,
        {{nav->navigationBar(), "geometry",
          QRect(0, NavigationBar::StatusBarHeight, m_mainBounds.width(), NavigationBar::Height)},
         {m_screen->view(), "geometry", shownViewFrame()}},
        [self] {
            if (!self || !self->m_screen)
                return;
            self->m_ishidden = false;
            self->m_screen->setNeedsStatusBarAppearanceUpdate();
        });
}

void NavigationBarSlide::hideBar() {
    m_isNock = true;
    m_ishidden = true;
    m_screen->setNeedsStatusBarAppearanceUpdate();
    NavigationController *nav = m_screen->navigationController();
    if (!nav)
        return;
    ViewAnimation::animate(
        kSlideMs,
        {{nav->navigationBar(), "geometry", hiddenBarFrame(m_mainBounds.width())},
         {m_screen->view(), "geometry", hiddenViewFrame(m_screen->view()->width(), m_mainBounds.height())}});
}
