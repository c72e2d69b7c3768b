#pragma once
#include <QColor>
#include <QElapsedTimer>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QTimer>
#include <QWidget>

// The phone's scroll view on the desktop. Content lives in content coordinates: children of
// contentView() keep their geometry there, and contentView() slides by -contentOffset. The
// offset may pass the edges while the user drags (negative at the top); on release it bounces
// back to the nearest edge, or keeps going (kinetic flick) and slows down.
//
//   auto *sv = new ScrollView(parent);
//   new QLabel("hello", sv->contentView());      // placed in content coordinates
//   sv->setContentSize({320, 2000});
//   connect(sv, &ScrollView::didScroll, ...);     // every offset change
//   sv->setContentOffset({0, 300}, true);         // animated
//
// Every offset, size and inset assignment emits its `...Changed` signal (also for equal values).
// Dragging is by mouse anywhere on the view or its children (a press followed by a move of a few
// points), the wheel scrolls without bouncing (past the bottom edge it reports wheelPastBottom).
// Animations take Animation::duration().
class ScrollView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE setContentOffset NOTIFY contentOffsetChanged)
    Q_PROPERTY(QSizeF contentSize READ contentSize WRITE setContentSize NOTIFY contentSizeChanged)
    Q_PROPERTY(QMarginsF contentInset READ contentInset WRITE setContentInset NOTIFY contentInsetChanged)
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    QWidget *contentView() const { return m_contentView; }
    // The colour behind the rows. A scroll view with one moves the pixels already drawn when it
    // scrolls and draws only the strip that comes into view; without one (the default) it lets
    // what lies under it show through, and everything in view is drawn again at every step.
    void setBackgroundColor(const QColor &colour);

    QPointF contentOffset() const { return m_contentOffset; }
    void setContentOffset(const QPointF &offset);
    // Animated moves stop any running deceleration; didEndScrollingAnimation follows.
    void setContentOffset(const QPointF &offset, bool animated);
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QMarginsF contentInset() const { return m_contentInset; }
    void setContentInset(const QMarginsF &inset);
    void setContentInset(const QMarginsF &inset, bool animated);
    // Moves so that the rectangle (content coordinates) is visible, as little as needed.
    void scrollRectToVisible(const QRectF &rect, bool animated);

    // The smallest and largest offsets the view rests at (with the insets).
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_mode == Mode::Decelerating; }
    // Where a running animated move or bounce ends; the current offset when none runs.
    QPointF targetContentOffset() const;
    bool isTracking() const { return m_tracking; }

    bool bounces() const { return m_bounces; }
    void setBounces(bool on) { m_bounces = on; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool on) { m_alwaysBounceVertical = on; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool on) { m_alwaysBounceHorizontal = on; }
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool on) { m_pagingEnabled = on; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool on) { m_scrollEnabled = on; }
    // Off: a release never keeps moving (tests that want exact resting offsets).
    bool decelerationEnabled() const { return m_decelerationEnabled; }
    void setDecelerationEnabled(bool on) { m_decelerationEnabled = on; }

    // True when a drag along that axis would move the view.
    bool canScrollVertically() const;
    bool canScrollHorizontally() const;

    // Places a child of this view (not of contentView) at a frame in content coordinates and keeps it
    // there while the view scrolls; for views that sit outside the content (above it, below it).
    void setFloatingFrame(QWidget *child, const QRectF &frame);
    void removeFloating(QWidget *child);

    // Drag entry points, used by the mouse router; positions are global.
    void beginDrag(const QPointF &globalPos, qint64 timestampMs);
    void dragTo(const QPointF &globalPos, qint64 timestampMs);
    void endDrag(const QPointF &globalPos, qint64 timestampMs);
    // The desktop's list keys: the arrows move a line (a page where paging is on), Page Up and
    // Page Down a screenful, Home and End to the edges. A key that leaves the view at its bottom
    // edge reports wheelPastBottom, so a list asks its next page as for the wheel. False for a
    // key it does not take (a vertical key on a view that scrolls sideways only). ListKeys sends
    // it the keys pressed anywhere inside it.
    bool scrollByKey(int key);
    // A press on the view stops a deceleration; returns true when one was stopped.
    bool stopScrolling();
    // A touch that began inside the view turned into a drag (of this or another scroll view):
    // whatever it highlighted must let go.
    virtual void cancelTouches() {}
    // The rows are about to be put anew or one to leave (not a page added below): a press in the
    // next moments where the pointer rested meanwhile, on another row than it was on, lands on
    // a row that moved under it, and does nothing.
    void noteRowsMoved();
    bool pressOnMovedRow(const QPointF &globalPos) const;
    // How long after the rows moved a press at the pointer's place is taken for one aimed before.
    static constexpr qint64 movedRowSettleMs = 400;

signals:
    void contentOffsetChanged(const QPointF &offset);
    void contentSizeChanged(const QSizeF &size);
    void contentInsetChanged(const QMarginsF &inset);
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void willBeginDecelerating();
    void didEndDecelerating();
    void didEndScrollingAnimation();
    // The wheel asked to go on down past the bottom edge, where the view already rests: a list
    // with a pull-up takes it as one.
    void wheelPastBottom();

protected:
    // Runs after every offset, size or inset change and on resize; subclasses place their views.
    virtual void layoutContent();
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Mode { Idle, Decelerating, Animating, Bouncing };
    void tick();
    void stopMotion();
    void startAnimation(const QPointF &to, int durationMs, Mode mode);
    QPointF clamped(const QPointF &offset) const;
    QPointF rubberBanded(const QPointF &offset) const;
    QPointF pageTarget(const QPointF &from, const QPointF &velocity) const;
    // A paging view at rest after a wheel or touchpad scroll: on to the page it was heading for.
    void snapAfterWheel();
    void placeFloating();
    void finishMotion(Mode finished);

    QWidget *m_contentView;
    QPointF m_contentOffset;
    QSizeF m_contentSize;
    QMarginsF m_contentInset;
    bool m_dragging = false;
    bool m_tracking = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_pagingEnabled = false;
    bool m_scrollEnabled = true;
    bool m_decelerationEnabled = true;
    bool m_lockHorizontal = false;
    bool m_lockVertical = false;

    // drag tracking
    QPointF m_dragStartGlobal;
    QPointF m_dragStartOffset;
    QPointF m_lastGlobal;
    qint64 m_lastTimestamp = 0;
    QPointF m_velocity; // points per millisecond, in offset direction

    // motion
    Mode m_mode = Mode::Idle;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    QPointF m_animFrom;
    QPointF m_animTo;
    int m_animDuration = 0;
    // wheel scrolling of a paging view: where it began, and the wait for its end
    bool m_wheeling = false;
    QPointF m_wheelStartOffset;
    QTimer m_wheelEndTimer;
    // inset animation
    bool m_insetAnimating = false;
    QMarginsF m_insetFrom;
    QMarginsF m_insetTo;
    QElapsedTimer m_insetClock;
    int m_insetDuration = 0;
    QTimer m_insetTimer;

    struct Floating {
        QWidget *widget;
        QRectF frame;
    };
    QList<Floating> m_floating;
    // What the row under the pointer shows (empty off the rows): a press is on another row when
    // this has changed.
    QString rowUnder(const QPointF &globalPos) const;
    // When the rows last moved (Clock milliseconds, 0: never), where the pointer was then and
    // the row it was on.
    qint64 m_rowsMovedAt = 0;
    QPointF m_pointerAtMove;
    bool m_pointerKnownAtMove = false;
    QString m_rowAtMove;
};
