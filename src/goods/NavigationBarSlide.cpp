#include "goods/NavigationBarSlide.h"

#include <QCoreApplication>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWidget>

#include "platform/ui/Animation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace {
constexpr int kSlideMs = 300;
// The bar never hides while the first row is whole in view, below the grid's 10-point inset:
// a list that a new page scrolls back to its first tile has its bars, whatever came before.
constexpr qreal kTopZone = 10;
} // namespace

NavigationBarSlide::NavigationBarSlide(ViewController *screen)
    : QObject(screen), m_screen(screen), m_mainBounds(QPoint(0, 0), Screen::size()) {}

qreal NavigationBarSlide::hidingLimit(qreal contentHeight, int screenHeight) {
    qreal limit = contentHeight - 487;
    if (screenHeight >= 500)
        limit -= 90 + 44;
    return limit;
}

void NavigationBarSlide::scrolled(qreal y, qreal contentHeight, bool dragging, bool allowed) {
    // Only a drag holds one slide per gesture; a wheel or a glide has no end to wait for.
    if (!dragging)
        m_isNock = false;
    const qreal limit = hidingLimit(contentHeight, m_mainBounds.height());
    if (y <= kTopZone) {
        // Back at the top, the bar is there, however the list got here.
        if (m_headingHidden)
            showBar();
    } else if (y < limit && allowed) {
        if (m_offset > y && m_headingHidden && !m_isNock)
            showBar();
        else if (m_offset < y && !m_headingHidden && !m_isNock)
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
    stopSlide();
    m_ishidden = false;
    m_headingHidden = false;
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
    m_headingHidden = false;
    if (!m_screen->navigationController()) {
        m_ishidden = false;
        return;
    }
    // Back at the screen's full width, under the status bar.
    slide(QRect(0, NavigationBar::StatusBarHeight, m_mainBounds.width(), NavigationBar::Height),
          shownViewFrame(), false);
}

void NavigationBarSlide::hideBar() {
    m_isNock = true;
    m_headingHidden = true;
    m_ishidden = true;
    m_screen->setNeedsStatusBarAppearanceUpdate();
    if (!m_screen->navigationController())
        return;
    slide(hiddenBarFrame(m_mainBounds.width()),
          hiddenViewFrame(m_screen->view()->width(), m_mainBounds.height()), true);
}

// One slide at a time: a new one takes over from wherever the running one has got to.
void NavigationBarSlide::slide(const QRect &barFrame, const QRect &viewFrame, bool hidden) {
    stopSlide();
    QWidget *bar = m_screen->navigationController()->navigationBar();
    QWidget *view = m_screen->view();
    auto arrived = [this, hidden] {
        if (m_ishidden == hidden)
            return;
        m_ishidden = hidden;
        m_screen->setNeedsStatusBarAppearanceUpdate();
    };
    const int ms = Animation::duration(kSlideMs);
    if (ms <= 0) {
        bar->setGeometry(barFrame);
        view->setGeometry(viewFrame);
        arrived();
        return;
    }
    auto *group = new QParallelAnimationGroup(this);
    for (const auto &[target, frame] : {std::pair{bar, barFrame}, std::pair{view, viewFrame}}) {
        auto *a = new QPropertyAnimation(target, "geometry", group);
        a->setDuration(ms);
        a->setEndValue(frame);
        a->setEasingCurve(QEasingCurve::InOutQuad);
    }
    connect(group, &QAbstractAnimation::finished, this, arrived);
    m_slide = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void NavigationBarSlide::stopSlide() {
    if (m_slide)
        m_slide->stop();
}
