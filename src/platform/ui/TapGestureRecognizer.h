#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QWidget;

// Recognises a tap (press and release without moving far) anywhere on a view and its subviews.
// While cancelsTouchesInView is true the recognised tap is swallowed: the widget under the finger
// never sees it. Otherwise the tap goes on to that widget as well. A press on a widget that
// shouldReceiveTouch turns down starts no tap at all.
class TapGestureRecognizer : public QObject {
    Q_OBJECT
public:
    TapGestureRecognizer(QWidget *view, std::function<void()> action);
    ~TapGestureRecognizer() override;

    QWidget *view() const { return m_view; }
    bool cancelsTouchesInView() const { return m_cancels; }
    void setCancelsTouchesInView(bool cancels) { m_cancels = cancels; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The view is a control of its own (a tile, a slide): Tab reaches it and Space or Return on
    // it is a tap. Off for a tap on a whole screen or a dimming.
    void setKeyboardPressable(bool pressable);
    // Asked on each press with the widget under the finger; false leaves that touch alone.
    void setShouldReceiveTouch(std::function<bool(QWidget *)> shouldReceive) {
        m_shouldReceive = std::move(shouldReceive);
    }

signals:
    void recognized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inView(QObject *receiver) const;
    void tapped();

    QPointer<QWidget> m_view;
    std::function<void()> m_action;
    std::function<bool(QWidget *)> m_shouldReceive;
    bool m_cancels = true;
    bool m_enabled = true;
    bool m_tracking = false;
    bool m_swallowing = false;
    QPoint m_pressPos;
};
