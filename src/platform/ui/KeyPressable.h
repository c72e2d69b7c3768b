#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// A view that is pressed like a button without being one (a tile, a row, a picture with a tap):
// it takes the focus by Tab, and Space or Return on it runs the press, as a tap would.
//   KeyPressable::make(cell, [this, cell] { pressRow(cell); });
// Made again for the same view, the new press replaces the old one.
class KeyPressable : public QObject {
    Q_OBJECT
public:
    static void make(QWidget *view, std::function<void()> press);
    // Takes the view out of the Tab chain again (its taps are off).
    static void remove(QWidget *view);
    static bool isPressKey(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyPressable(QWidget *view, std::function<void()> press);

    QPointer<QWidget> m_view;
    std::function<void()> m_press;
};
