/*
 * Lays the delegate's pictures side by side in a paging scroll view and moves through them by
 * timer, swipe or a tap on the dots. The page control's current page is the shared position: the
 * timer counts on from it, and the end of a swipe writes it back. reloadData builds the slides and
 * gives each a tag, from which later code works out its index. The delegate is a plain pointer, so
 * it must outlive the carousel or be reset to null, and a newly set one shows up at the next
 * reload.
 */
#include "widgets/ImagePlayerView.h"

#include "platform/system/Timer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "widgets/ImageView.h"
#include "widgets/PageControl.h"

#include <algorithm>

namespace {
// Distance between a slide's index and its tag: slide 3 carries tag 1003. Code that reads a tag
// has to subtract the same base.
constexpr int kTagBase = 1000;
}

ImagePlayerView::ImagePlayerView(QWidget *parent) : QWidget(parent) {
    setUp();
}

ImagePlayerView::ImagePlayerView(const QRect &frame, QWidget *parent) : QWidget(parent) {
    setGeometry(frame);
    setUp();
}

ImagePlayerView::ImagePlayerView(ImagePlayerViewDelegate *delegate, QWidget *parent)
    : QWidget(parent), m_delegate(delegate) {
    // Starts with no area; the slides get their real frames when a later resize reloads them.
    resize(0, 0);
    setUp();
}

ImagePlayerView::~ImagePlayerView() = default;

// Both child views must exist before setEdgeInsets, which places them and looks through the
// slides. The timer is started first, but it can't fire until the event loop runs.
void ImagePlayerView::setUp() {
    setScrollInterval(2);
    m_scrollView = new ScrollView(this);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    connect(m_scrollView, &ScrollView::didScroll, this, &ImagePlayerView::didScroll);
    connect(m_scrollView, &ScrollView::didEndDecelerating, this, &ImagePlayerView::didEndDecelerating);

    m_pageControl = new PageControl(this);
    m_pageControl->setNumberOfPages(m_count);
    m_pageControl->setCurrentPage(0);
    m_pageControl->look().masksToBounds = true;
    m_pageControl->look().cornerRadius = 6;
    m_pageControl->look().borderWidth = 0;
    connect(m_pageControl, &PageControl::touchUpInside, this, &ImagePlayerView::handleClickPageControl);
    m_pageControl->raise();

    setEdgeInsets({});
    reloadData();
}

void ImagePlayerView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeViews();
    reloadData(); // every change of size builds the slides again
}

// The insets shrink the scroll view only. The dots ignore them: at a height of 200 they span 183
// to 195.
void ImagePlayerView::placeViews() {
    const QMarginsF m = m_edgeInsets;
    m_scrollView->setGeometry(
        QRectF(m.left(), m.top(), width() - m.left() - m.right(), height() - m.top() - m.bottom()).toRect());
    // 12 points high, 5 above the bottom edge, as wide as the carousel.
    m_pageControl->setGeometry(0, height() - 5 - 12, width(), 12);
}

// Frame in the scroll content's coordinates, so the left inset isn't added to x. With a width of
// 320 and side insets of 10, a slide is 300 wide and slide 2 starts at 600.
QRectF ImagePlayerView::slideFrame(int index) const {
    const double w = width() - m_edgeInsets.left() - m_edgeInsets.right();
    const double h = height() - m_edgeInsets.top() - m_edgeInsets.bottom();
    return QRectF(index * w, 0, w, h);
}

QList<ImageView *> ImagePlayerView::slides() const {
    QList<ImageView *> list;
    for (auto *child : m_scrollView->contentView()->findChildren<ImageView *>(Qt::FindDirectChildrenOnly))
        list << child;
    // Sorted by tag so that the result follows the slide index rather than the order of the child
    // list.
    std::sort(list.begin(), list.end(), [](auto *a, auto *b) { return a->tag() < b->tag(); });
    return list;
}

void ImagePlayerView::reloadData() {
    if (!m_scrollView)
        return;
    // The old slides are destroyed at once, so a slide pointer kept from before a reload must not
    // be used afterwards. That includes a picture arriving late, since a resize reloads too.
    for (auto *child : m_scrollView->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
    // One view per slide: a list of thousands would cost thousands on every reload and resize.
    m_count = m_delegate ? std::clamp(m_delegate->numberOfItems(), 0, MaxSlides) : 0;
    m_pageControl->setNumberOfPages(m_count);
    m_pageControl->setCurrentPage(0);
    // The first slide shows with the first dot: a turn on its way stops, and the next turn
    // goes on to the second slide.
    m_scrollView->setContentOffset(QPointF(0, 0), false);
    if (m_count == 0)
        return; // the previous content size stays
    for (int i = 0; i < m_count; ++i) {
        auto *slide = new ImageView(m_scrollView->contentView());
        slide->setContentMode(PictureView::ScaleToFill);
        slide->setTag(kTagBase + i);
        slide->setGeometry(slideFrame(i).toRect());
        auto *tap = new TapGestureRecognizer(slide, [this, slide] { handleTapGesture(slide); });
        tap->setKeyboardPressable(true);
        slide->show();
        // Asked last, when the slide already has its tag, frame and content mode. With 25 items
        // this runs for indexes 0 to 9; a negative count is treated as 0.
        m_delegate->imagePlayerView(this, slide, i);
    }
    m_scrollView->setContentSize(QSizeF(m_scrollView->width() * double(m_count), m_scrollView->height()));
    m_scrollView->setContentInset({});
}

void ImagePlayerView::handleTapGesture(ImageView *slide) {
    if (m_delegate)
        m_delegate->imagePlayerView(this, slide->tag() - kTagBase);
}

// Takes effect at once: a running timer is dropped and a new one begins a full interval. An idle
// timer object is kept and reused by restartTimer.
void ImagePlayerView::setScrollInterval(uint seconds) {
    m_scrollInterval = seconds;
    if (m_autoScrollTimer && m_autoScrollTimer->isActive()) {
        m_autoScrollTimer->stop();
        delete m_autoScrollTimer;
        m_autoScrollTimer = nullptr;
    }
    restartTimer();
}

void ImagePlayerView::restartTimer() {
    // A repeating timer never runs twice: the old one stops before a new one starts.
    if (m_autoScrollTimer)
        m_autoScrollTimer->stop();
    else {
        m_autoScrollTimer = new Timer(this);
        connect(m_autoScrollTimer, &Timer::timeout, this, &ImagePlayerView::handleScrollTimer);
    }
    // Seconds become milliseconds, so an interval of 2 starts the timer with 2000.
    m_autoScrollTimer->start(int(m_scrollInterval) * 1000, true);
}

void ImagePlayerView::setAutoScroll(bool on) {
    m_autoScroll = on;
    if (on) {
        // A timer already running is left alone, so switching on twice doesn't delay the next
        // turn.
        if (!m_autoScrollTimer || !m_autoScrollTimer->isActive())
            restartTimer();
    } else {
        stopTimer();
    }
}

// Off screen (its tab or screen hidden) the carousel holds still; it goes on when it shows again.
void ImagePlayerView::pauseOffScreen() {
    if (m_autoScrollTimer && m_autoScrollTimer->isActive()) {
        m_autoScrollTimer->stop();
        // Set only if the timer was running, so showing the carousel again doesn't start one that
        // had been stopped.
        m_pausedOffScreen = true;
    }
}

void ImagePlayerView::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    pauseOffScreen();
}

void ImagePlayerView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_pausedOffScreen) {
        m_pausedOffScreen = false;
        restartTimer();
    }
}

void ImagePlayerView::stopTimer() {
    // Forgets a pause as well; otherwise the next showEvent would start the timer again.
    m_pausedOffScreen = false;
    if (m_autoScrollTimer && m_autoScrollTimer->isActive()) {
        m_autoScrollTimer->stop();
        delete m_autoScrollTimer;
        m_autoScrollTimer = nullptr;
    }
}

void ImagePlayerView::setHidePageControl(bool hide) {
    m_hidePageControl = hide;
    m_pageControl->setHidden(hide);
}

// Moves the existing slides instead of reloading, so the delegate isn't asked for their pictures
// again.
void ImagePlayerView::setEdgeInsets(const QMarginsF &insets) {
    m_edgeInsets = insets;
    placeViews();
    for (auto *slide : slides())
        slide->setGeometry(slideFrame(slide->tag() - kTagBase).toRect());
}

void ImagePlayerView::handleScrollTimer() {
    // The timer runs from construction, perhaps before the carousel was ever shown, when no
    // hideEvent has come to pause it. The first tick pauses it here and showEvent resumes it.
    if (!isVisible()) {
        pauseOffScreen();
        return;
    }
    if (m_count == 0)
        return;
    int next = m_pageControl->currentPage() + 1;
    // With three slides the pages go 0, 1, 2, 0. With a single slide, next is 1, equals the count
    // and returns to 0.
    if (next == m_count)
        next = 0;
    // Wrapping to the first slide jumps there; every other turn slides.
    m_scrollView->scrollRectToVisible(slideFrame(next), next != 0);
    m_pageControl->setCurrentPage(next);
}

void ImagePlayerView::handleClickPageControl() {
    restartTimer(); // a full interval before the next turn
    m_scrollView->scrollRectToVisible(slideFrame(m_pageControl->currentPage()), true);
}

void ImagePlayerView::didScroll() {
    const QPointF offset = m_scrollView->contentOffset();
    // Holds the content at the top, so paging stays horizontal. If setting the offset reports
    // another scroll, y is 0 by then and the correction isn't repeated.
    if (offset.y() > 0)
        m_scrollView->setContentOffset(QPointF(offset.x(), 0));
}

void ImagePlayerView::didEndDecelerating() {
    // A swipe also earns the new slide a full interval before the timer turns it.
    restartTimer();
    const QRectF visible(m_scrollView->contentOffset(), QSizeF(m_scrollView->size()));
    // Takes the first slide lying wholly inside the visible part; page 0 stands if none does.
    int page = 0;
    for (auto *child : m_scrollView->contentView()->findChildren<ImageView *>(Qt::FindDirectChildrenOnly)) {
        if (visible.contains(QRectF(child->geometry()))) {
            page = child->tag() - kTagBase;
            break;
        }
    }
    m_pageControl->setCurrentPage(page);
}
