/*
 * Shows a content widget through a viewport by moving one offset, which drags, wheel steps, keys
 * and timed motions all change through setContentOffset; that call lays out the content and the
 * floating children, then emits the signals. m_mode and m_timer hold one timed motion at a time,
 * so new input calls stopMotion before it moves anything. A drag runs beginDrag, dragTo, endDrag,
 * driven by ScrollDragRouter; endDrag then picks a spring back, a page snap, a flick or rest, and
 * tick carries it out. Inset animation has its own timer and can run beside these.
 */
#include "platform/ui/ScrollView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QResizeEvent>
#include <QWheelEvent>
#include <cmath>

#include "platform/system/Clock.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ListKeys.h"
#include "platform/ui/ScrollDragRouter.h"

namespace {
// Velocity kept per millisecond of deceleration, the phone's "normal" rate.
constexpr double kDecay = 0.998;
// A release later than this after the last move carries no velocity.
constexpr qint64 kStillMs = 100;
// Decay alone never reaches zero, so this speed ends a glide: from 1 point per millisecond it
// takes about 1950 ms to fall to 0.02.
constexpr double kMinVelocity = 0.02; // points per millisecond
constexpr int kTickMs = 16;
constexpr int kBounceMs = 300;
// A wheel without phases (a mouse wheel) has ended when no step came for this long.
constexpr int kWheelEndMs = 150;

QPointF lerp(const QPointF &a, const QPointF &b, double t) {
    return a + (b - a) * t;
}
// Fast at first, slow at the end: at half the time (t = 0.5) it returns 1 - 0.125 = 0.875 of the
// way.
double easeOut(double t) {
    return 1 - std::pow(1 - t, 3);
}
} // namespace

ScrollView::ScrollView(QWidget *parent) : QWidget(parent), m_contentView(new QWidget(this)) {
    ScrollDragRouter::ensureInstalled();
    ListKeys::install();
    m_contentView->setObjectName("contentView");
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &ScrollView::tick);
    m_wheelEndTimer.setSingleShot(true);
    m_wheelEndTimer.setInterval(kWheelEndMs);
    connect(&m_wheelEndTimer, &QTimer::timeout, this, &ScrollView::snapAfterWheel);
    m_insetTimer.setInterval(kTickMs);
    // Each tick works out the inset from the elapsed time, not from a count of ticks, so late
    // ticks do not stretch the animation.
    connect(&m_insetTimer, &QTimer::timeout, this, [this] {
        const double t = qMin(1.0, double(m_insetClock.elapsed()) / qMax(1, m_insetDuration));
        const double e = easeOut(t);
        const QMarginsF m(m_insetFrom.left() + (m_insetTo.left() - m_insetFrom.left()) * e,
                          m_insetFrom.top() + (m_insetTo.top() - m_insetFrom.top()) * e,
                          m_insetFrom.right() + (m_insetTo.right() - m_insetFrom.right()) * e,
                          m_insetFrom.bottom() + (m_insetTo.bottom() - m_insetFrom.bottom()) * e);
        // The flag must drop before the last setContentInset below: that call clamps the offset
        // only when no inset animation is running, so the offset settles once, against the final
        // inset.
        if (t >= 1) {
            m_insetTimer.stop();
            m_insetAnimating = false;
        }
        setContentInset(t >= 1 ? m_insetTo : m);
    });
    layoutContent();
}

ScrollView::~ScrollView() {
    // Children go after this body; their destruction must not reach the list below.
    for (const auto &f : std::as_const(m_floating))
        disconnect(f.widget, nullptr, this, nullptr);
    m_floating.clear();
}

// Takes the offset as given, even out of range, because a drag past an edge needs that; callers
// that want it in range pass it through clamped first. Layout comes before the signals, so
// listeners find the content already in place.
void ScrollView::setContentOffset(const QPointF &offset) {
    m_contentOffset = offset;
    layoutContent();
    emit contentOffsetChanged(m_contentOffset);
    emit didScroll();
}

// When the animation duration comes out as 0 the jump is immediate, yet the end signal is still
// sent, so code waiting for it works either way. It is also sent when a plain jump cuts an
// animation short.
void ScrollView::setContentOffset(const QPointF &offset, bool animated) {
    if (!animated || Animation::duration(300) == 0) {
        const bool wasAnimating = m_mode == Mode::Animating;
        stopMotion();
        setContentOffset(offset);
        if (animated || wasAnimating)
            emit didEndScrollingAnimation();
        return;
    }
    startAnimation(offset, Animation::duration(300), Mode::Animating);
}

// Where the content will come to rest if an animation or snap is running. A flick's resting point
// is not predicted: the current offset is returned.
QPointF ScrollView::targetContentOffset() const {
    return m_mode == Mode::Animating || m_mode == Mode::Bouncing ? m_animTo : m_contentOffset;
}

void ScrollView::setContentSize(const QSizeF &size) {
    m_contentSize = size;
    layoutContent();
    emit contentSizeChanged(m_contentSize);
    // A drag or a timed motion is left to finish undisturbed; only content at rest is pulled back
    // into range. With a 600 high view and no insets, offset 400 becomes 100 when the content
    // shrinks to 700.
    if (!m_dragging && m_mode == Mode::Idle) {
        const QPointF c = clamped(m_contentOffset);
        if (c != m_contentOffset)
            setContentOffset(c);
    }
}

void ScrollView::setContentInset(const QMarginsF &inset) {
    // The inset animation calls this on each tick with the flag set; stopping the timer then would
    // end it after one step.
    if (!m_insetAnimating)
        m_insetTimer.stop();
    m_contentInset = inset;
    layoutContent();
    emit contentInsetChanged(m_contentInset);
    if (!m_dragging && m_mode == Mode::Idle && !m_insetAnimating) {
        const QPointF c = clamped(m_contentOffset);
        if (c != m_contentOffset)
            setContentOffset(c);
    }
}

void ScrollView::setContentInset(const QMarginsF &inset, bool animated) {
    const int ms = Animation::duration(250);
    if (!animated || ms == 0) {
        m_insetAnimating = false;
        setContentInset(inset);
        return;
    }
    m_insetFrom = m_contentInset;
    m_insetTo = inset;
    m_insetDuration = ms;
    m_insetAnimating = true;
    m_insetClock.start();
    m_insetTimer.start();
}

// Moves as little as possible. The top and left tests come second and compare with the new target,
// so a rectangle larger than the view shows its start: for 500 to 1300 in a 600 high view at
// offset 0, the bottom asks for 700, then the top brings it back to 500.
void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated) {
    QPointF target = m_contentOffset;
    const QRectF visible(m_contentOffset, QSizeF(size()));
    if (rect.bottom() > visible.bottom())
        target.setY(rect.bottom() - height());
    if (rect.top() < target.y())
        target.setY(rect.top());
    if (rect.right() > visible.right())
        target.setX(rect.right() - width());
    if (rect.left() < target.x())
        target.setX(rect.left());
    setContentOffset(clamped(target), animated);
}

QPointF ScrollView::minimumContentOffset() const {
    return {-m_contentInset.left(), -m_contentInset.top()};
}

// Never less than the minimum, so clamped always has a valid range. Content 1000 high with a
// bottom inset of 50 in a 600 high view gives 450; content 200 high gives the minimum, and so
// nothing to scroll.
QPointF ScrollView::maximumContentOffset() const {
    const QPointF min = minimumContentOffset();
    return {qMax(min.x(), m_contentSize.width() + m_contentInset.right() - width()),
            qMax(min.y(), m_contentSize.height() + m_contentInset.bottom() - height())};
}

// ScrollDragRouter asks this to choose which view takes a drag. Always bouncing lets content that
// fits the view be dragged too, as a pull control on a short list needs.
bool ScrollView::canScrollVertically() const {
    return m_scrollEnabled &&
           (maximumContentOffset().y() > minimumContentOffset().y() || (m_bounces && m_alwaysBounceVertical));
}

bool ScrollView::canScrollHorizontally() const {
    return m_scrollEnabled && (maximumContentOffset().x() > minimumContentOffset().x() ||
                               (m_bounces && m_alwaysBounceHorizontal));
}

QPointF ScrollView::clamped(const QPointF &offset) const {
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    return {qBound(min.x(), offset.x(), max.x()), qBound(min.y(), offset.y(), max.y())};
}

// Example: with the top edge at 0, a raw offset of -40 becomes -20. The input must be the raw
// offset, since passing in a banded one would halve the overshoot again.
QPointF ScrollView::rubberBanded(const QPointF &offset) const {
    const QPointF c = clamped(offset);
    if (!m_bounces)
        return c;
    // Past an edge the content follows the finger at half speed.
    return c + (offset - c) * 0.5;
}

// The frame is in content coordinates. A child already listed only gets a new frame, which keeps
// one entry and one destroyed connection per child.
void ScrollView::setFloatingFrame(QWidget *child, const QRectF &frame) {
    for (auto &f : m_floating) {
        if (f.widget == child) {
            f.frame = frame;
            placeFloating();
            return;
        }
    }
    m_floating.append({child, frame});
    connect(child, &QObject::destroyed, this, [this, child] { removeFloating(child); });
    placeFloating();
}

void ScrollView::removeFloating(QWidget *child) {
    for (int i = 0; i < m_floating.size(); ++i) {
        if (m_floating[i].widget == child) {
            m_floating.removeAt(i);
            // Dropping the connection as well lets the child be added again later without being
            // watched twice.
            disconnect(child, &QObject::destroyed, this, nullptr);
            return;
        }
    }
}

// Content coordinates become view coordinates by taking the offset away: a frame at y 500 with
// offset 480 lands at y 20.
void ScrollView::placeFloating() {
    for (const auto &f : std::as_const(m_floating))
        f.widget->setGeometry(f.frame.translated(-m_contentOffset).toRect());
}

void ScrollView::setBackgroundColor(const QColor &colour) {
    QPalette look = m_contentView->palette();
    look.setColor(QPalette::Window, colour);
    m_contentView->setPalette(look);
    // Only a fully opaque colour is filled; an invalid or translucent one leaves the content view
    // unfilled.
    m_contentView->setAutoFillBackground(colour.isValid() && colour.alpha() == 255);
}

void ScrollView::layoutContent() {
    const QSize viewport = size();
    // The content view moves against the offset, so offset -20 puts its top at y 20. It is at
    // least as large as the viewport, so short content still covers the view.
    m_contentView->setGeometry(qRound(-m_contentOffset.x()), qRound(-m_contentOffset.y()),
                               qMax(qCeil(m_contentSize.width()), viewport.width()),
                               qMax(qCeil(m_contentSize.height()), viewport.height()));
    placeFloating();
}

void ScrollView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

void ScrollView::wheelEvent(QWheelEvent *event) {
    if (!m_scrollEnabled || m_dragging) {
        event->ignore();
        return;
    }
    // A paging view follows the fingers and snaps when they let go; the glide after is its own.
    if (m_pagingEnabled && event->phase() == Qt::ScrollMomentum) {
        event->accept();
        return;
    }
    // Pixel steps are used as they are when present. Otherwise the angle is halved, so a usual
    // wheel notch of 120 moves 60 points.
    QPointF delta =
        event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 2.0 : QPointF(event->pixelDelta());
    if (event->modifiers() & Qt::ShiftModifier)
        delta = QPointF(delta.y(), delta.x());
    const QPointF target = clamped(m_contentOffset - delta);
    const bool ends = event->phase() == Qt::ScrollEnd;
    // A step that moves nothing is ignored, which lets a parent view have it. The end of a paging
    // gesture is the exception: it often carries no movement but must still reach snapAfterWheel.
    if (target == m_contentOffset && !(ends && m_wheeling)) {
        if (delta.y() < 0 && m_contentOffset.y() >= maximumContentOffset().y())
            emit wheelPastBottom();
        event->ignore();
        return;
    }
    // Remembers the offset at the first step only; the snap compares against it to tell which way
    // the whole gesture went.
    if (m_pagingEnabled && !m_wheeling) {
        m_wheeling = true;
        m_wheelStartOffset = m_contentOffset;
    }
    stopMotion();
    setContentOffset(target);
    event->accept();
    if (!m_pagingEnabled)
        return;
    // With phases the end is known and the snap is immediate. Without them each step restarts the
    // timer, and the snap comes when the steps stop.
    if (ends)
        snapAfterWheel();
    else
        m_wheelEndTimer.start();
}

// Returns true when the key was used, even if the content was already at the edge. The step is
// taken at once, without animation.
bool ScrollView::scrollByKey(int key) {
    if (!m_scrollEnabled || m_dragging)
        return false;
    constexpr qreal line = 40;
    const bool sideways = canScrollHorizontally();
    // A view that can scroll neither way counts as vertical, so Down, Page Down and End in a short
    // list still reach wheelPastBottom below.
    const bool upDown = canScrollVertically() || !sideways;
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    // A page step leaves one line of overlap to keep the reader's place: 627 points in a 667 high
    // view. Paging views move by exactly one page.
    const qreal pageY = m_pagingEnabled ? height() : qMax(line, height() - line);
    const qreal pageX = m_pagingEnabled ? width() : qMax(line, width() - line);
    // Starting from the target, not the current offset, keeps a key pressed during a snap from
    // counting from a point between pages.
    QPointF to = targetContentOffset();
    bool down = false;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!upDown)
            return false;
        down = key == Qt::Key_Down;
        to.ry() += (down ? 1 : -1) * (m_pagingEnabled ? pageY : line);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!sideways)
            return false;
        to.rx() += (key == Qt::Key_Right ? 1 : -1) * (m_pagingEnabled ? pageX : line);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int sign = key == Qt::Key_PageDown ? 1 : -1;
        down = upDown && sign > 0;
        if (upDown)
            to.ry() += sign * pageY;
        else
            to.rx() += sign * pageX;
        break;
    }
    case Qt::Key_Home:
        to = upDown ? QPointF(to.x(), min.y()) : QPointF(min.x(), to.y());
        break;
    case Qt::Key_End:
        down = upDown;
        to = upDown ? QPointF(to.x(), max.y()) : QPointF(max.x(), to.y());
        break;
    default:
        return false;
    }
    // Puts the result on a page boundary even when the start was between pages: in a 600 high view
    // 650 + 600 = 1250 rounds to page 2, at 1200.
    if (m_pagingEnabled && width() > 0 && height() > 0)
        to = QPointF(std::round(to.x() / width()) * width(), std::round(to.y() / height()) * height());
    stopMotion();
    setContentOffset(clamped(to));
    if (down && m_contentOffset.y() >= maximumContentOffset().y())
        emit wheelPastBottom();
    return true;
}

void ScrollView::snapAfterWheel() {
    m_wheelEndTimer.stop();
    if (!m_wheeling)
        return;
    m_wheeling = false;
    if (m_dragging)
        return;
    // With pages of 300 and a start at 0, stopping at 45 (0.15 of a page) goes on to 300, while 24
    // (0.08) returns to 0. Backwards from 300, stopping at 255 goes to 0. An axis that did not
    // move takes the nearest page.
    auto page = [](double pos, double start, double size) {
        const double p = pos / size;
        // Heading on past a page by a tenth of one or more goes to the next page that way.
        if (pos > start)
            return (p - std::floor(p) > 0.1 ? std::floor(p) + 1 : std::floor(p)) * size;
        if (pos < start)
            return (std::ceil(p) - p > 0.1 ? std::ceil(p) - 1 : std::ceil(p)) * size;
        return std::round(p) * size;
    };
    const QPointF target =
        clamped(QPointF(page(m_contentOffset.x(), m_wheelStartOffset.x(), qMax(1, width())),
                        page(m_contentOffset.y(), m_wheelStartOffset.y(), qMax(1, height()))));
    if (target == m_contentOffset)
        return;
    emit willBeginDecelerating();
    if (Animation::duration(kBounceMs) == 0) {
        setContentOffset(target);
        emit didEndDecelerating();
        return;
    }
    startAnimation(target, Animation::duration(kBounceMs), Mode::Bouncing);
}

// Only a flick's glide is stopped here; animations and snaps run on and give false. The router
// swallows the press on true, so the touch that stops a list does not also click a row.
bool ScrollView::stopScrolling() {
    if (m_mode != Mode::Decelerating)
        return false;
    stopMotion();
    const QPointF c = clamped(m_contentOffset);
    if (c != m_contentOffset)
        setContentOffset(c);
    emit didEndDecelerating();
    return true;
}

void ScrollView::beginDrag(const QPointF &globalPos, qint64 timestampMs) {
    stopMotion();
    m_wheelEndTimer.stop();
    m_wheeling = false;
    m_tracking = true;
    m_dragging = true;
    m_dragStartGlobal = globalPos;
    // The drag is measured from this pair of start values, taken when the router hands the gesture
    // over, so the distance already travelled before that causes no jump.
    m_dragStartOffset = m_contentOffset;
    m_lastGlobal = globalPos;
    m_lastTimestamp = timestampMs;
    m_velocity = {};
    // The axes are fixed for the whole drag, so content that grows or shrinks under the finger
    // does not free or lock one midway.
    m_lockHorizontal = !canScrollHorizontally();
    m_lockVertical = !canScrollVertically();
    emit willBeginDragging();
}

void ScrollView::dragTo(const QPointF &globalPos, qint64 timestampMs) {
    if (!m_dragging)
        return;
    QPointF delta = globalPos - m_dragStartGlobal;
    if (m_lockHorizontal)
        delta.setX(0);
    if (m_lockVertical)
        delta.setY(0);
    const qint64 dt = timestampMs - m_lastTimestamp;
    if (dt > 0) {
        // The sign is turned because the offset grows as the finger moves up or left: 16 points up
        // in 16 ms is +1 point per millisecond. Events with the same timestamp skip this, which
        // also avoids a division by zero.
        QPointF step = -(globalPos - m_lastGlobal) / double(dt);
        if (m_lockHorizontal)
            step.setX(0);
        if (m_lockVertical)
            step.setY(0);
        // Smooth over the last moves so one jittery sample does not decide the flick.
        m_velocity = dt > kStillMs ? step : m_velocity * 0.2 + step * 0.8;
        m_lastTimestamp = timestampMs;
    }
    m_lastGlobal = globalPos;
    const QPointF target = rubberBanded(m_dragStartOffset - delta);
    if (target != m_contentOffset)
        setContentOffset(target);
}

QPointF ScrollView::pageTarget(const QPointF &from, const QPointF &velocity) const {
    const double pw = qMax(1, width()), ph = qMax(1, height());
    // A speed above 0.1 decides the direction; below that the nearest page wins. At 90 of a 300
    // wide page, 0.5 forward gives 300 but a slow release gives 0. The 0.0001 keeps a tiny
    // rounding error on a page boundary from counting as a whole page.
    auto page = [](double pos, double v, double size, double start) {
        const double p = (pos - start) / size;
        double n = std::round(p);
        if (v > 0.1)
            n = std::ceil(p - 0.0001);
        else if (v < -0.1)
            n = std::floor(p + 0.0001);
        return start + n * size;
    };
    // Pages move only by one from where the drag began: from a page to either neighbour, from
    // between two pages to one of those two.
    auto reach = [](double start, double target, double size) {
        const double p = start / size;
        // With pages of 300, a drag from 300 may end between 0 and 600, and one from 450 between
        // 300 and 600.
        return qBound((std::ceil(p - 0.0001) - 1) * size, target, (std::floor(p + 0.0001) + 1) * size);
    };
    QPointF t(page(from.x(), velocity.x(), pw, 0), page(from.y(), velocity.y(), ph, 0));
    t.setX(reach(m_dragStartOffset.x(), t.x(), pw));
    t.setY(reach(m_dragStartOffset.y(), t.y(), ph));
    return clamped(t);
}

void ScrollView::endDrag(const QPointF &globalPos, qint64 timestampMs) {
    if (!m_dragging)
        return;
    // Must be read before dragTo, which moves m_lastTimestamp up to the release.
    const bool still = timestampMs - m_lastTimestamp > kStillMs;
    dragTo(globalPos, timestampMs);
    m_dragging = false;
    m_tracking = false;
    QPointF velocity = still ? QPointF() : m_velocity;
    // Without deceleration there is no glide, but a paging view still needs the velocity to choose
    // its page.
    if (!m_decelerationEnabled && !m_pagingEnabled)
        velocity = {};
    const bool outside = clamped(m_contentOffset) != m_contentOffset;
    const bool flick = std::hypot(velocity.x(), velocity.y()) > kMinVelocity;
    const bool willDecelerate = outside || m_pagingEnabled || flick;
    emit didEndDragging(willDecelerate);
    // One report at the release point with dragging off: pull controls act on it.
    setContentOffset(m_contentOffset);
    // Listeners to the signals above may have started a motion of their own, which must not be
    // replaced.
    if (m_mode != Mode::Idle || !willDecelerate)
        return;

    // Whatever ran above may have changed the insets; aim with the current ones.
    QPointF target;
    int ms = 0;
    // The order matters: content past an edge springs back first, then paging snaps, and only then
    // does a flick glide.
    if (clamped(m_contentOffset) != m_contentOffset) {
        target = clamped(m_contentOffset);
        ms = kBounceMs;
    } else if (m_pagingEnabled) {
        target = pageTarget(m_contentOffset, velocity);
        ms = kBounceMs;
    } else if (flick) {
        m_velocity = velocity;
        if (Animation::duration(1000) == 0) {
            // No time passes: land where the flick would come to rest.
            const double reach = 1.0 / -std::log(kDecay);
            target = clamped(m_contentOffset + velocity * reach);
        } else {
            emit willBeginDecelerating();
            m_mode = Mode::Decelerating;
            m_clock.start();
            m_lastTick = 0;
            m_timer.start();
            return;
        }
    } else {
        // Reached when the content was outside at release but a listener's change brought it back
        // in range. Deceleration was already announced, so its end is reported too.
        emit didEndDecelerating();
        return;
    }
    emit willBeginDecelerating();
    if (ms == 0 || Animation::duration(ms) == 0) {
        setContentOffset(target);
        emit didEndDecelerating();
        return;
    }
    startAnimation(target, Animation::duration(ms), Mode::Bouncing);
}

// Starts from where the content is now, so taking over from another motion causes no jump.
void ScrollView::startAnimation(const QPointF &to, int durationMs, Mode mode) {
    m_timer.stop();
    m_mode = mode;
    m_animFrom = m_contentOffset;
    m_animTo = to;
    m_animDuration = durationMs;
    m_clock.start();
    m_timer.start();
}

void ScrollView::stopMotion() {
    m_timer.stop();
    m_mode = Mode::Idle;
}

// The timer and mode are cleared before the signal so that a listener can start a new motion;
// hence the finished mode comes in as an argument.
void ScrollView::finishMotion(Mode finished) {
    stopMotion();
    if (finished == Mode::Animating)
        emit didEndScrollingAnimation();
    else
        emit didEndDecelerating();
}

void ScrollView::tick() {
    const qint64 now = m_clock.elapsed();
    if (m_mode == Mode::Animating || m_mode == Mode::Bouncing) {
        const double t = qMin(1.0, double(now) / qMax(1, m_animDuration));
        const Mode mode = m_mode;
        setContentOffset(t >= 1 ? m_animTo : lerp(m_animFrom, m_animTo, easeOut(t)));
        if (t >= 1)
            finishMotion(mode);
        return;
    }
    if (m_mode != Mode::Decelerating)
        return;
    // Uses the real time since the last tick, so a late tick covers more ground. At 1 point per
    // millisecond, 16 ms reduces the velocity to about 0.968 and moves about 15.5 points.
    const qint64 dt = qMax<qint64>(1, now - m_lastTick);
    m_lastTick = now;
    m_velocity *= std::pow(kDecay, double(dt));
    const QPointF next = m_contentOffset + m_velocity * double(dt);
    const QPointF c = clamped(next);
    if (c != next) {
        // Reached an edge: rest there.
        setContentOffset(c);
        finishMotion(Mode::Decelerating);
        return;
    }
    setContentOffset(next);
    if (std::hypot(m_velocity.x(), m_velocity.y()) < kMinVelocity)
        finishMotion(Mode::Decelerating);
}

// Records when the rows moved, where the pointer was and what row lies under it, for
// pressOnMovedRow to compare with later. Call it while the old rows are still in place, or there
// is nothing to compare.
void ScrollView::noteRowsMoved() {
    m_rowsMovedAt = Clock::now().toMSecsSinceEpoch();
    m_pointerKnownAtMove = ScrollDragRouter::lastPointer(window(), &m_pointerAtMove);
    m_rowAtMove = m_pointerKnownAtMove ? rowUnder(m_pointerAtMove) : QString();
}

// Identifies a row by its texts, not by its widget, since a reused cell can show another row.
// Empty when no cell is there.
QString ScrollView::rowUnder(const QPointF &globalPos) const {
    QWidget *w = childAt(mapFromGlobal(globalPos.toPoint()));
    // A row is a table's or a collection's cell.
    while (w && w != this && !w->inherits("TableCell") && !w->inherits("CollectionCell"))
        w = w->parentWidget();
    if (!w || w == this)
        return {};
    QStringList shown{w->accessibleName()};
    for (const QLabel *label : w->findChildren<QLabel *>())
        if (label->isVisibleTo(w))
            shown << label->text();
    for (const QAbstractButton *button : w->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(w))
            shown << button->text();
    return shown.join(QLatin1Char('\n'));
}

// True only for a press soon after a move, with the pointer within the drag slop of where it was
// (4 across and 3 down still counts) and a different row text under it. A clock set back makes the
// time negative, and the press then goes through.
bool ScrollView::pressOnMovedRow(const QPointF &globalPos) const {
    if (!m_pointerKnownAtMove || m_rowsMovedAt == 0)
        return false;
    const qint64 since = Clock::now().toMSecsSinceEpoch() - m_rowsMovedAt;
    const QPointF moved = globalPos - m_pointerAtMove;
    // A pointer that moved since has aimed at the rows as they are now.
    return since >= 0 && since < movedRowSettleMs &&
           qMax(qAbs(moved.x()), qAbs(moved.y())) < ScrollDragRouter::slop &&
           rowUnder(globalPos) != m_rowAtMove;
}
