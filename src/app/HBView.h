#pragma once
#include <QWidget>

class OverlayKeys;
class QLabel;
class QPushButton;

// The red-packet pop-up over the whole window: the packet's amount, the balance line and a close
// button. Texts are plain text. Shown, it holds the keyboard; Escape closes it.
class HBView : public QWidget {
    Q_OBJECT
public:
    explicit HBView(QWidget *parent = nullptr);
    // The pop-up from its interface file "HBView".
    static HBView *instanceHBView();

    QLabel *hbView = nullptr; // the packet's amount
    QLabel *yeView = nullptr; // the balance line
    QPushButton *closeButton = nullptr;

    // On top of the application's window.
    void show();
    void dismiss(QObject *sender = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QRect cardRect() const;

    OverlayKeys *m_keys = nullptr;
};
