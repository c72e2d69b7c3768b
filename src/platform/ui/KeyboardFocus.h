#pragma once
#include <QObject>
#include <QPointer>

class FocusRing;
class QWidget;

// What the keyboard's focus does for every screen, as the phone's stock controls do it for an
// outside keyboard: Return presses the focused button (Space does by itself); once a key moves
// the focus (Tab, Shift+Tab, the arrows, Escape), the focused control shows the focus ring and
// is scrolled into view inside each scroll view around it; a click ends that until the next
// such key. Installed by the window.
class KeyboardFocus : public QObject {
    Q_OBJECT
public:
    static KeyboardFocus *install();
    // Scrolls each scroll view around the widget so that it shows, a little of what follows too.
    static void scrollIntoView(QWidget *widget);
    // The nearest view around the widget that shows and is not covered (its screen gone or
    // covered), or none up to the window.
    static QWidget *shownAround(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyboardFocus();
    void focusChanged(QWidget *now);
    void keepFocusNear(QWidget *old);
    void showRing(QWidget *control);

    bool m_byKeys = false;
    QPointer<FocusRing> m_ring;
};
