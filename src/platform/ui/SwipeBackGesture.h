#pragma once
#include <QObject>
#include <QPointer>

// The navigation stack's swipe back from the left edge. A screen that puts its own left bar item
// blocks the swipe while the gesture keeps its delegate (the stack itself); clearing the delegate
// lets the swipe work again.
class SwipeBackGesture : public QObject {
    Q_OBJECT
public:
    static constexpr int EdgeWidth = 20;

    explicit SwipeBackGesture(QObject *parent = nullptr) : QObject(parent), m_delegate(parent) {}
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    QObject *delegate() const { return m_delegate; }
    void setDelegate(QObject *delegate) { m_delegate = delegate; }

private:
    bool m_enabled = true;
    QPointer<QObject> m_delegate;
};
