#pragma once
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "platform/Property.h"

class QPushButton;
class ScrollView;
class Window;

// The back-to-top button of long lists: it shows while the list is scrolled past 1000 points
// and a tap scrolls the list back to its first row or item. It lies only over its own list and
// never over a control of it: where a row's button passes under its place it steps up past it,
// and where something else covers the list (a history, a side list, a sheet) it hides.
class ScrollBtn : public QWidget {
    Q_OBJECT
    // The list's vertical content offset; the screen sets it on every scroll.
    SF_PROPERTY(QVariant, offSetY, setOffSetY)
    SF_FIELD(bool, isDragging, setIsDragging)
    SF_FIELD(bool, isStopDragging, setIsStopDragging)
public:
    Q_INVOKABLE explicit ScrollBtn(QWidget *parent = nullptr);
    // The button from its layout description "ScrollBtn".
    static ScrollBtn *initWithXib();

    ScrollView *tbvOrCv() const { return m_tbvOrCv; }
    QPushButton *button() const { return m_button; }
    // Attaches the button to a list (a table or collection view) and centres it at center; the
    // list then leaves roomBelowLastRow() points below its last row.
    void setScrollBtn(ScrollView *list, const QPointF &center);
    // The button's height and a margin on either side.
    int roomBelowLastRow() const { return height() + 2 * kMargin; }
    void scrollBtnClick();
    // On the window while its list's screen shows, visible only when the list is past the offset.
    void putOnWindow(Window *window);
    void takeOffWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kMargin = 10;
    // The least room left between the button and a control of the list.
    static constexpr int kControlGap = 4;
    // Where the button rests, in its parent's coordinates: its place, above the tab bar.
    QPoint restingPlace() const;
    // The lowest place from the resting one up that lies over the list and clear of its
    // controls; none when there is no such place.
    std::optional<QPoint> freePlace() const;
    bool liesOverList(const QRect &place) const;
    // Shown where freePlace() says while the list is past the offset, hidden otherwise.
    void place();
    void placeSoon();
    void leaveRoomBelowLastRow();
    QPointer<ScrollView> m_tbvOrCv;
    // Where setScrollBtn put it, in window coordinates.
    QPoint m_place;
    QPushButton *m_button;
    bool m_observing = false;
    bool m_pastOffset = false;
    bool m_placeQueued = false;
    bool m_watchingWindow = false;
};
