#pragma once
#include <QLabel>
#include <QMarginsF>
#include <QPointer>
#include <functional>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ScrollView.h"
#include "widgets/LoadingView.h"
#include "widgets/SwellpullBaseViewDelegate.h"

// A pull control over or under a list: it watches the scroll view's offset, turns the user's pull
// into its states and reports them; while refreshing it widens the scroll view's inset so that it
// stays in view. It loads nothing itself.
//
// States: 1 pulling (let go to start), 2 normal, 3 refreshing, 4 asked to refresh before being in
// a window, 5 no more data (footer only).
class SwellpullBaseView : public QWidget {
    Q_OBJECT
public:
    enum State { Pulling = 1, Normal = 2, Refreshing = 3, WillRefresh = 4, NoMoreData = 5 };
    static constexpr qreal kHeight = 64;

    using ControlBlock = std::function<void(SwellpullBaseView *)>;
    using StateBlock = std::function<void(SwellpullBaseView *, int)>;

    ~SwellpullBaseView() override;

    ScrollView *scrollView() const { return m_scrollView; }
    virtual void setScrollView(ScrollView *scrollView);

    int state() const { return m_state; }
    QMarginsF scrollViewInitInset() const { return m_scrollViewInitInset; }
    bool hasInitInset() const { return m_hasInitInset; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QLabel *lastUpdateTimeLabel() const { return m_lastUpdateTimeLabel; }
    QLabel *arrowImage() const { return m_arrowImage; }
    // The arrow's turn in radians: 0 points down, pi up.
    qreal arrowRotation() const { return m_arrowRotation; }
    ActivityIndicatorView *activityView() const { return m_activityView; }
    // The app's spinner over the activity indicator, shown while refreshing.
    LoadingView *vLoading() const { return m_vLoading; }

    // The frame in the scroll view's content coordinates; the height is always 64.
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);

    void beginRefreshing();
    void endRefreshing();
    void endRefreshingWithoutIdle() { endRefreshing(); }
    bool isRefreshing() const { return m_state == Refreshing; }
    // Stops watching the scroll view, leaves it and is deleted.
    void removeFromSuperview();
    // Rows of a table, items of a collection, else 0.
    int totalDataCountInScrollView() const;

    void setBeginRefreshingBlock(ControlBlock block) { m_beginRefreshingBlock = std::move(block); }
    void setEndStateChangeBlock(ControlBlock block) { m_endStateChangeBlock = std::move(block); }
    void setRefreshStateChangeBlock(StateBlock block) { m_refreshStateChangeBlock = std::move(block); }
    StateBlock refreshStateChangeBlock() const { return m_refreshStateChangeBlock; }
    void setDelegate(SwellpullBaseViewDelegate *delegate) { m_delegate = delegate; }

    // Transparency as the phone sees it: at 0.01 or less the control ignores scrolling.
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);

    virtual void setState(int state);

protected:
    explicit SwellpullBaseView(QWidget *parent = nullptr);
    // -1 for the header (pulled down), +1 for the footer.
    virtual qreal direction() const = 0;
    virtual qreal validY() const = 0;
    virtual void layoutControls();
    virtual void scrollViewResized() {}
    // Called whenever the resting inset is taken again from the scroll view.
    virtual void initInsetTaken() {}
    // Free to react to scroll view changes (shown, enabled, not transparent).
    bool watching() const;
    void free();
    // A connection to the scroll view that free() ends with the others.
    void watchScrollView(const QMetaObject::Connection &connection) { m_watch.append(connection); }
    void setArrowRotation(qreal radians);
    void animateInset(const QMarginsF &inset);
    // A state's text and arrow turn.
    void showStatus(const QString &text, qreal arrowRadians);
    // Animates the pulled edge of the scroll view's inset (top for the header, bottom for the
    // footer) to edge points, the other edges as they are.
    void animatePulledEdge(qreal edge);
    // Takes a new state from the user's scrolling and reports it to the delegate and the block.
    void changeByUser(int state);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<ScrollView> m_scrollView;
    QMarginsF m_scrollViewInitInset;
    bool m_hasInitInset = false;
    int m_state = Normal;
    QLabel *m_statusLabel;
    QLabel *m_lastUpdateTimeLabel = nullptr;
    QLabel *m_arrowImage;
    ActivityIndicatorView *m_activityView;
    LoadingView *m_vLoading;
    SwellpullBaseViewDelegate *m_delegate = nullptr;

private:
    void offsetChanged();
    void firstLayout();
    void placeArrow();
    bool m_laidOut = false;
    QRectF m_frame;
    qreal m_arrowRotation = 0;
    // Where the arrow sits, kept apart from its label: a turned picture has another size, and
    // re-centring on the label's rounded centre would walk it a point up at every turn.
    QPoint m_arrowCentre{7, 32};
    qreal m_alpha = 1;
    ControlBlock m_beginRefreshingBlock;
    ControlBlock m_endStateChangeBlock;
    StateBlock m_refreshStateChangeBlock;
    QList<QMetaObject::Connection> m_watch;
};
