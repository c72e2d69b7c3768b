#pragma once
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class ScrollView;

// Turns mouse presses and moves anywhere inside scroll views into drags, the way a finger drags a
// list: the press goes to the widget under it as usual; once the mouse has moved a few points the
// innermost scroll view that can move along that axis takes the gesture over, the pressed widget
// gets a release far outside itself (so a button does not click) and the rest of the gesture goes
// to the scroll view. One instance filters the application's events.
class ScrollDragRouter : public QObject {
    Q_OBJECT
public:
    static void ensureInstalled();
    // Puts the router before every other application filter. A tap recognizer that swallows its
    // view's press calls this when it is made: as on the phone, the lists see every touch too and
    // take it over once it moves, so a drag that starts on a tappable picture still scrolls.
    static void putFirst();
    // Points the mouse must travel before a press becomes a drag.
    static constexpr qreal slop = 6;
    // Where the pointer was last seen (global) over `window`; false before any mouse event there,
    // or once the pointer was last over another window.
    static bool lastPointer(const QWidget *window, QPointF *global);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScrollDragRouter(QObject *parent);
    void reset();

    QPointer<QWidget> m_target;
    QList<QPointer<ScrollView>> m_candidates; // innermost first
    QPointer<ScrollView> m_claimed;
    QPointF m_pressGlobal;
    quint64 m_pressTimestamp = 0;
    bool m_pressed = false;
    bool m_swallow = false;
    bool m_cancelling = false;
    QPointF m_pointer;
    QPointer<QWidget> m_pointerWindow;
};
