#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

// Holds the keyboard for an overlay (an alert, a sheet, a tip, a drop-down list, the guide) while
// it shows, as the phone's own overlays do: the focus goes to its default item, Tab and Shift+Tab
// go round its own items only, Return and Space press the focused item, Escape closes it, and no
// key, typed text or shortcut reaches what lies behind it. When it closes the focus goes back
// where it was. Of the overlays on show the newest holds the keys; one that a screen has been
// presented over holds none until that screen goes. What lies under it is covered (Covering):
// out of the Tab chain and the accessible tree.
class OverlayKeys : public QObject {
    Q_OBJECT
public:
    // Lives as long as overlay. escape closes the overlay (none: Escape does nothing).
    OverlayKeys(QWidget *overlay, std::function<void()> escape);
    ~OverlayKeys() override;

    // The items Tab goes round, in reading order; by default every shown, enabled button of the
    // overlay but those skipped.
    void setItems(std::function<QList<QWidget *>()> items) { m_items = std::move(items); }
    void skip(QWidget *notAnItem) { m_skipped << notAnItem; }
    // The item focused when the overlay shows; by default the first.
    void setDefaultItem(std::function<QWidget *()> item) { m_defaultItem = std::move(item); }
    // How an item is pressed; by default a button is clicked.
    void setPress(std::function<void(QWidget *)> press) { m_press = std::move(press); }
    // What the overlay covers while it shows (Covering): by default, for an overlay on the
    // window, everything stacked under it; an overlay inside a screen names the part it covers.
    void setCoveredPart(QWidget *part) { m_coveredPart = part; }
    // A presented screen's presentation covers what lies under it, and gives the focus back.
    void leaveCoveringToPresentation() { m_covers = false; }
    // The overlay's own keys (the guide's arrows), asked before the others; true takes the key.
    void setKeyHandler(std::function<bool(int key)> handler) { m_keyHandler = std::move(handler); }

    // The overlay is on show: it takes the keyboard and the focus.
    void hold();
    // The overlay is closing: the keyboard and the focus go back.
    void release();
    bool isHolding() const { return m_holding; }
    // The items have come late (a list that builds its rows as it opens): the focus goes to the
    // default item if it is on none.
    void itemsChanged();

    QList<QWidget *> items() const;
    // The overlay that holds the keys now, or none.
    static QWidget *holder();
    // Where the focus goes back to once the overlays on show have closed, or none.
    static QWidget *focusToReturnTo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static OverlayKeys *active();
    // A screen presented over the overlay's place in the window.
    bool isCovered() const;
    bool isInside(const QWidget *widget) const;
    bool handleKey(QKeyEvent *event);
    void focusItem(QWidget *item);
    void focusDefault();
    void step(int by);
    // False for an item that presses itself.
    bool press(QWidget *item);
    void focusChanged(QWidget *old, QWidget *now);

    QWidget *m_overlay;
    std::function<void()> m_escape;
    std::function<QList<QWidget *>()> m_items;
    std::function<QWidget *()> m_defaultItem;
    std::function<void(QWidget *)> m_press;
    std::function<bool(int)> m_keyHandler;
    QList<QPointer<QWidget>> m_skipped;
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_coveredPart;
    bool m_holding = false;
    bool m_covers = true;
    QMetaObject::Connection m_focusWatch;
};
