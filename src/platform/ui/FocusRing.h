#pragma once
#include <QColor>
#include <QFocusFrame>

class QPainter;

// The ring round the control the keyboard is on: two points wide, drawn inside the control's
// own rectangle over its content, so nothing moves. It is a child of the control (it moves and
// clips with it) and, as a focus frame, no part of the accessible tree.
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    static constexpr int Width = 2;
    struct Appearance {
        QColor color = QColor(0, 122, 255);
    };
    // The app-wide look, set once at start-up.
    static Appearance &appearance();
    // A control that draws the ring itself (round one of its parts) gets none of these.
    static void setDrawnByControl(QWidget *control);
    static bool isDrawnByControl(const QWidget *control);
    // Draws the ring inside rect (for a control that draws its own).
    static void draw(QPainter &painter, const QRect &rect);

    explicit FocusRing(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
