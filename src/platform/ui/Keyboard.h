#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

// The on-screen keyboard as the screens see it: no keys are drawn, but when an editable text
// field gains the focus the notifications KeyboardWillShow and KeyboardDidShow are posted, and
// when the focus leaves text fields KeyboardWillHide and KeyboardDidHide. Their object is a map
// with "height" (216 points) and "frame" (the keyboard's rectangle on the screen).
// As on a phone, only text inputs take the focus by a click: a pressed button leaves the keyboard
// up. Buttons take it by Tab (see FocusChain); other views do not take it.
class Keyboard : public QObject {
    Q_OBJECT
public:
    static constexpr const char *WillShowNotification = "KeyboardWillShow";
    static constexpr const char *DidShowNotification = "KeyboardDidShow";
    static constexpr const char *WillHideNotification = "KeyboardWillHide";
    static constexpr const char *DidHideNotification = "KeyboardDidHide";
    static constexpr int Height = 216;

    // Starts watching the focus (done by the window; harmless to call again).
    static Keyboard *install();
    static bool isVisible();
    static QRect frame();
    static bool isTextInput(const QWidget *widget);
    // The widget is a text input or lies inside one (its viewport, its buttons).
    static bool isInTextInput(const QWidget *widget);
    // Ends editing inside view (the view itself included), which hides the keyboard.
    static void endEditing(QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Keyboard();
    void focusChanged(QWidget *old, QWidget *now);
    void post(const char *name);
    bool m_visible = false;
};
