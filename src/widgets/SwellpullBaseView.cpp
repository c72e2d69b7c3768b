/*
 * Runs a pull-to-refresh control attached to one edge of a scroll view. Offset changes from the
 * list go to offsetChanged, which picks the next state from the pull distance and whether a drag
 * is on; setState then switches the arrow and spinner and calls the delegate and blocks.
 * Subclasses supply the edge through direction() and the threshold through validY(). The list's
 * inset is recorded at the first layout and refreshed by setState calls outside a refresh. Attach
 * with setScrollView, and finish a refresh with endRefreshing.
 */
#include "widgets/SwellpullBaseView.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QResizeEvent>
#include <QSvgRenderer>
#include <QTimer>
#include <QTransform>
#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"

namespace {
// The SVG is rendered once and kept; turned copies are made from that upright original, so
// repeated rotation does not blur it further.
QPixmap arrowPixmap(qreal radians) {
    static QPixmap base = [] {
        QSvgRenderer svg(QStringLiteral(":/images/lists/arrow-down.svg"));
        QPixmap pm(15, 40);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        svg.render(&p);
        return pm;
    }();
    if (qFuzzyIsNull(radians))
        return base;
    return base.transformed(QTransform().rotateRadians(radians), Qt::SmoothTransformation);
}
} // namespace

SwellpullBaseView::SwellpullBaseView(QWidget *parent)
    : QWidget(parent), m_statusLabel(new QLabel(this)), m_arrowImage(new QLabel(this)),
      m_activityView(new ActivityIndicatorView(this)), m_vLoading(LoadingView::initWithXib()) {
    if (!m_vLoading)
        m_vLoading = new LoadingView;
    m_vLoading->setParent(this);
    m_vLoading->stopAnimation();
    m_vLoading->hide();
    QFont bold;
    bold.setPixelSize(13);
    bold.setBold(true);
    m_statusLabel->setFont(bold);
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setStyleSheet("color: rgb(150,150,150); background: transparent;");
    m_arrowImage->setPixmap(arrowPixmap(0));
    m_arrowImage->resize(15, 40);
    m_arrowImage->setAlignment(Qt::AlignCenter);
}

SwellpullBaseView::~SwellpullBaseView() = default;

void SwellpullBaseView::setFrame(const QRectF &frame) {
    // The height passed in is ignored: the control is kHeight tall whatever the caller asks for.
    m_frame = QRectF(frame.x(), frame.y(), frame.width(), kHeight);
    if (m_scrollView)
        m_scrollView->setFloatingFrame(this, m_frame);
    else
        setGeometry(m_frame.toRect());
    if (!m_laidOut && m_frame.width() > 0)
        layoutControls();
}

void SwellpullBaseView::layoutControls() {
    const qreal w = m_frame.width();
    if (w <= 0)
        return;
    m_laidOut = true;
    m_statusLabel->setGeometry(0, 5, int(w), 20);
    if (m_lastUpdateTimeLabel)
        m_lastUpdateTimeLabel->setGeometry(0, 30, int(w), 20);
    // The arrow and the spinner share this centre, 100 left of the middle: a width of 320 puts it
    // at x 60.
    m_arrowCentre = QPoint(qRound(w / 2 - 100), 32);
    placeArrow();
    m_activityView->move(m_arrowCentre - QPoint(m_activityView->width() / 2, m_activityView->height() / 2));
    m_vLoading->setGeometry(m_activityView->geometry());
}

bool SwellpullBaseView::eventFilter(QObject *watched, QEvent *event) {
    // The type first: a scroll view being destroyed still sends events through here, and it is
    // no ScrollView any more by then, so it must not even be compared as one.
    if (event->type() != QEvent::Resize && event->type() != QEvent::Show)
        return false;
    if (event->type() == QEvent::Resize && watched == m_scrollView) {
        // The control spans the list: follow its width, keep its labels centred.
        const bool widthChanged = m_frame.width() != m_scrollView->width();
        if (widthChanged) {
            setFrame(QRectF(m_frame.x(), m_frame.y(), m_scrollView->width(), kHeight));
            // setFrame lays the controls out only the first time, so a new width needs this
            // explicit second pass.
            m_laidOut = false;
            layoutControls();
        }
        scrollViewResized();
    }
    if (event->type() == QEvent::Show && watched == m_scrollView && !m_hasInitInset)
        firstLayout();
    // The events are only observed; the list still handles them itself.
    return false;
}

void SwellpullBaseView::setScrollView(ScrollView *scrollView) {
    // Lets go of the previous list first, so its offset changes no longer reach this control.
    free();
    m_scrollView = scrollView;
    if (!scrollView)
        return;
    setParent(scrollView);
    scrollView->installEventFilter(this);
    m_watch.append(connect(scrollView, &ScrollView::contentOffsetChanged, this, [this] { offsetChanged(); }));
    show();
    // In a window not yet visible the inset may not be final, so firstLayout waits for a show
    // event.
    if (window()->isVisible())
        firstLayout();
}

// Undoes the hooks made by setScrollView but leaves m_scrollView set; both callers here overwrite
// it straight afterwards.
void SwellpullBaseView::free() {
    for (const auto &c : std::as_const(m_watch))
        disconnect(c);
    m_watch.clear();
    if (m_scrollView) {
        m_scrollView->removeEventFilter(this);
        m_scrollView->removeFloating(this);
    }
}

void SwellpullBaseView::removeFromSuperview() {
    free();
    m_scrollView = nullptr;
    hide();
    setParent(nullptr);
    // Deletion waits for the event loop, so this can be called from one of the control's own
    // callbacks.
    deleteLater();
}

void SwellpullBaseView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_hasInitInset && m_scrollView && window()->isVisible())
        firstLayout();
}

// Reached from several places, but takes effect once: it records the inset the list starts with,
// then starts a refresh that beginRefreshing had to put off.
void SwellpullBaseView::firstLayout() {
    if (m_hasInitInset || !m_scrollView)
        return;
    m_scrollViewInitInset = m_scrollView->contentInset();
    m_hasInitInset = true;
    initInsetTaken();
    if (m_state == WillRefresh)
        setState(Refreshing);
}

void SwellpullBaseView::setAlpha(qreal alpha) {
    m_alpha = alpha;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (alpha >= 1) {
        // Full opacity needs no effect; Qt deletes the old one when it is replaced by null.
        setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

bool SwellpullBaseView::watching() const {
    return isEnabled() && m_alpha > 0.01 && !isHidden();
}

void SwellpullBaseView::offsetChanged() {
    if (!m_scrollView || !watching() || m_state == Refreshing)
        return;
    // Multiplying by direction() makes a pull positive at either edge: with -1, an offset of -80
    // gives d = 80.
    const qreal d = m_scrollView->contentOffset().y() * direction();
    const qreal v = validY();
    if (d <= v)
        return;
    // 0 means no change. While dragging, passing p arms the control and coming back disarms it;
    // letting go while armed starts the refresh.
    int next = 0;
    if (m_scrollView->isDragging()) {
        const qreal p = v + kHeight;
        if ((m_state == Pulling && d <= p) || m_state == NoMoreData)
            next = Normal;
        else if (m_state == Normal && d > p)
            next = Pulling;
    } else if (m_state == Pulling) {
        next = Refreshing;
    }
    if (next)
        changeByUser(next);
}

void SwellpullBaseView::changeByUser(int next) {
    // The state changes first, so the delegate and the block are told after setState has run its
    // own callbacks.
    setState(next);
    if (m_delegate)
        m_delegate->refreshView(this, next);
    if (m_refreshStateChangeBlock)
        m_refreshStateChangeBlock(this, next);
}

void SwellpullBaseView::beginRefreshing() {
    if (window()->isVisible() && m_scrollView)
        setState(Refreshing);
    else
        m_state = WillRefresh;
}

void SwellpullBaseView::setState(int s) {
    // Comes before the same-state return, so even a repeated call records the current inset.
    // During a refresh the earlier value is kept.
    if (m_state != Refreshing && m_scrollView) {
        m_scrollViewInitInset = m_scrollView->contentInset();
        initInsetTaken();
    }
    if (s == m_state)
        return;
    const int previous = m_state;
    switch (s) {
    case Refreshing:
        m_activityView->startAnimating();
        m_vLoading->startAnimation();
        m_vLoading->show();
        m_vLoading->raise();
        m_arrowImage->hide();
        setArrowRotation(0);
        // Set ahead of the callbacks, so that they already see the control as refreshing.
        m_state = s;
        if (m_delegate)
            m_delegate->refreshViewBeginRefreshing(this);
        if (m_beginRefreshingBlock)
            m_beginRefreshingBlock(this);
        break;
    case Normal:
        m_arrowImage->show();
        m_activityView->stopAnimating();
        m_vLoading->hide();
        m_vLoading->stopAnimation();
        m_state = s;
        // The end callbacks belong to a finished refresh; dropping back from Pulling or NoMoreData
        // does not fire them.
        if (previous == Refreshing) {
            if (m_delegate)
                m_delegate->refreshViewEndRefreshing(this);
            if (m_endStateChangeBlock)
                m_endStateChangeBlock(this);
        }
        break;
    case NoMoreData:
        m_arrowImage->hide();
        m_activityView->stopAnimating();
        m_vLoading->hide();
        m_vLoading->stopAnimation();
        break;
    default:
        break;
    }
    m_state = s;
}

void SwellpullBaseView::endRefreshing() {
    // Lands on the main queue, the footer a little later so new rows settle first.
    const int delay = direction() < 0 ? 0 : qMax(0, Animation::duration(300));
    QPointer<SwellpullBaseView> self(this);
    // Even a delay of 0 waits for the event loop, so a call made inside a begin callback acts
    // after setState has returned.
    QTimer::singleShot(delay, this, [self] {
        if (self)
            self->setState(Normal);
    });
}

// Sums over all sections of a table or collection view; any other scroll view, or none, counts as
// 0.
int SwellpullBaseView::totalDataCountInScrollView() const {
    int n = 0;
    if (auto *table = qobject_cast<TableView *>(m_scrollView.data())) {
        for (int s = 0; s < table->numberOfSections(); ++s)
            n += table->numberOfRows(s);
    } else if (auto *cv = qobject_cast<CollectionView *>(m_scrollView.data())) {
        for (int s = 0; s < cv->numberOfSections(); ++s)
            n += cv->numberOfItems(s);
    }
    return n;
}

void SwellpullBaseView::setArrowRotation(qreal radians) {
    m_arrowRotation = radians;
    const QPixmap pm = arrowPixmap(radians);
    m_arrowImage->setPixmap(pm);
    // Rotation changes the picture's size: a quarter turn makes 15 by 40 into about 40 by 15. The
    // label must follow and be centred again, or the arrow would be cut off and shift.
    m_arrowImage->resize(pm.size());
    placeArrow();
}

void SwellpullBaseView::placeArrow() {
    m_arrowImage->move(m_arrowCentre - QPoint(m_arrowImage->width() / 2, m_arrowImage->height() / 2));
}

void SwellpullBaseView::animateInset(const QMarginsF &inset) {
    if (m_scrollView)
        m_scrollView->setContentInset(inset, true);
}

void SwellpullBaseView::showStatus(const QString &text, qreal arrowRadians) {
    m_statusLabel->setText(text);
    setArrowRotation(arrowRadians);
}

// Needs an attached scroll view, as the inset is read without a check. Only the control's own edge
// changes; the other three keep their current values.
void SwellpullBaseView::animatePulledEdge(qreal edge) {
    QMarginsF inset = m_scrollView->contentInset();
    if (direction() < 0)
        inset.setTop(edge);
    else
        inset.setBottom(edge);
    animateInset(inset);
}
