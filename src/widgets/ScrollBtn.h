#pragma once
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "platform/Property.h"

class QPushButton;
class ScrollView;
class Window;

// The back-to-top button of long lists: it shows while the list is scrolled past 1000 points
// and a tap scrolls the list back to its first row or item. While it shows it keeps one place,
// on a band of its own across the list's foot, so no row's text or control lies under it and a
// tap there never reaches a row; where something else covers the list (a history, a side list,
// a sheet) it hides.
class ScrollBtn : public QWidget {
    Q_OBJECT
    // The list's vertical content offset; the screen sets it on every scroll.
    SF_PROPERTY(QVariant, offSetY, setOffSetY)
    SF_FIELD(bool, isDragging, setIsDragging)
    SF_FIELD(bool, isStopDragging, setIsStopDragging)
public:
    Q_INVOKABLE explicit ScrollBtn(QWidget *parent = nullptr);
    ~ScrollBtn() override;
    // The button from its layout description "ScrollBtn".
    static ScrollBtn *initWithXib();

    ScrollView *tbvOrCv() const { return m_tbvOrCv; }
    QPushButton *button() const { return m_button; }
    // Attaches the button to a list (a table or collection view) and centres it at center; the
    // list then leaves roomBelowLastRow() points below its last row.
    void setScrollBtn(ScrollView *list, const QPointF &center);
    // The button's height and a margin on either side: the least height of its band.
    int roomBelowLastRow() const { return height() + 2 * kMargin; }
    void scrollBtnClick();
    // On the window while its list's screen shows, visible only when the list is past the offset.
    void putOnWindow(Window *window);
    void takeOffWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kMargin = 10;
    // Where the button rests, in its parent's coordinates: its place, above the tab bar.
    QPoint restingPlace() const;
    // The band under the button at its resting place, across the list; none where the list
    // does not show there.
    std::optional<QRect> bandRect() const;
    bool liesOverList(const QRect &place) const;
    // Shown with its band while the list is past the offset, hidden otherwise.
    void place();
    void placeSoon();
    void leaveRoomBelowLastRow();
    QPointer<ScrollView> m_tbvOrCv;
    // Where setScrollBtn put it, in window coordinates.
    QPoint m_place;
    QPushButton *m_button;
    // The band the button lies on while it shows: its room below the last row, on the list.
    QPointer<QWidget> m_band;
    bool m_observing = false;
    bool m_pastOffset = false;
    bool m_placeQueued = false;
    bool m_watchingWindow = false;
};
