#include "widgets/SwellpullHeaderView.h"

#include <QRegion>
#include <cmath>
#include <utility>

#include "platform/store/UserDefaults.h"
#include "platform/system/Clock.h"
#include "widgets/Palette.h"

SwellpullHeaderView::SwellpullHeaderView(ScrollView *scrollView) {
    m_lastUpdateTimeLabel = new QLabel(this);
    QFont bold;
    bold.setPixelSize(12);
    bold.setBold(true);
    m_lastUpdateTimeLabel->setFont(bold);
    m_lastUpdateTimeLabel->setTextFormat(Qt::PlainText);
    m_lastUpdateTimeLabel->setAlignment(Qt::AlignCenter);
    m_lastUpdateTimeLabel->setStyleSheet("color: rgb(150,150,150); background: transparent;");
    m_statusLabel->setText("下拉可以刷新");
    if (scrollView)
        setScrollView(scrollView);
}

void SwellpullHeaderView::setScrollView(ScrollView *scrollView) {
    SwellpullBaseView::setScrollView(scrollView);
    if (!scrollView)
        return;
    watchScrollView(connect(scrollView, &ScrollView::contentOffsetChanged, this, [this] { clipToInset(); }));
    setFrame(QRectF(0, m_underBars - kHeight, scrollView->width(), kHeight));
    initInsetTaken();
    setLastUpdateTime(UserDefaults::standardUserDefaults()->objectForKey(kLastUpdateKey).toDateTime());
}

void SwellpullHeaderView::setUnderBars(qreal points) {
    m_underBars = points;
    // Over the rows under the bars (a picture, say) the words need their own ground: the list's,
    // as in the gap a pull opens above the rows.
    setAutoFillBackground(points > 0);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Palette::background);
    setPalette(ground);
    if (m_scrollView)
        setFrame(QRectF(0, m_underBars - kHeight, m_scrollView->width(), kHeight));
    clipToInset();
}

void SwellpullHeaderView::initInsetTaken() {
    clipToInset();
}

// Right above the first row (or the rows under the bars), so that a pull or a refresh brings it
// out below the resting top inset; a list under a see-through bar rests with its inset (and
// those rows) under that bar, so the part of the header still there is cut away and nothing of
// it shows through the bar.
void SwellpullHeaderView::clipToInset() {
    if (!m_scrollView)
        return;
    const qreal top = frame().top() - m_scrollView->contentOffset().y();
    const int covered = qBound(0, qCeil(validY() + m_underBars - top), int(kHeight));
    if (covered == 0) {
        clearMask();
        return;
    }
    // An empty region would mean no mask at all: a point outside the control stands for none.
    setMask(covered >= kHeight ? QRegion(-1, -1, 1, 1)
                               : QRegion(0, covered, width(), int(kHeight) - covered));
}

void SwellpullHeaderView::setLastUpdateTime(const QDateTime &time) {
    m_lastUpdateTime = time;
    if (time.isValid()) {
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        defaults->setObject(time, kLastUpdateKey);
        defaults->synchronize();
    }
    updateTimeLabel();
}

void SwellpullHeaderView::updateTimeLabel() {
    if (!m_lastUpdateTime.isValid())
        return;
    const QDateTime now = Clock::now();
    const QDate day = m_lastUpdateTime.date(), today = now.date();
    QString format;
    if (day == today)
        format = "今天 HH:mm";
    else if (day.year() == today.year())
        format = "MM-dd HH:mm";
    else
        format = "yyyy-MM-dd HH:mm";
    m_lastUpdateTimeLabel->setText(QString("最后更新：%1").arg(m_lastUpdateTime.toString(format)));
}

void SwellpullHeaderView::firstLoadAsked() {
    m_stampAtEnd = true;
}

void SwellpullHeaderView::setState(int s) {
    // A first load asked through the header, without its look, refreshed the list all the same.
    if (s == Normal && std::exchange(m_stampAtEnd, false) && m_state != Refreshing)
        setLastUpdateTime(Clock::now());
    if (s == m_state)
        return;
    const int previous = m_state;
    SwellpullBaseView::setState(s);
    if (!m_scrollView)
        return;
    switch (s) {
    case Pulling:
        // Another list may have refreshed since this header was made: the time is the app's.
        if (const QDateTime stored =
                UserDefaults::standardUserDefaults()->objectForKey(kLastUpdateKey).toDateTime();
            stored.isValid() && stored != m_lastUpdateTime) {
            m_lastUpdateTime = stored;
            updateTimeLabel();
        }
        showStatus("松开后刷新", M_PI);
        animatePulledEdge(m_scrollViewInitInset.top());
        break;
    case Normal:
        showStatus("下拉可以刷新", 0);
        animatePulledEdge(m_scrollViewInitInset.top());
        if (previous == Refreshing) {
            setLastUpdateTime(Clock::now());
            // A refresh may end before its scroll into view has: the list goes back up either way.
            const QPointF aim = m_scrollView->targetContentOffset();
            if (!m_scrollView->isDragging() && aim.y() < -m_scrollViewInitInset.top())
                m_scrollView->setContentOffset(QPointF(aim.x(), -m_scrollViewInitInset.top()), true);
        }
        break;
    case Refreshing:
        showStatus("正在刷新中", 0);
        animatePulledEdge(validY() + kHeight);
        // Keep the header in view while the refresh runs.
        m_scrollView->setContentOffset(QPointF(0, -(validY() + kHeight)), true);
        break;
    default:
        break;
    }
}
