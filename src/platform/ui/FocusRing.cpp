/*
 * Draws a border as four filled strips just inside a control and keeps it fitted there. The ring
 * filters its parent's events to follow each resize and to climb back above children added later.
 * One static draw serves both the ring's own painting and controls that are flagged, through a
 * dynamic property, as painting theirs.
 */
#include "platform/ui/FocusRing.h"

#include <QEvent>
#include <QPainter>

namespace {
const char *kFocusRingDrawnByControl = "sf_drawsFocusRing";
}

FocusRing::Appearance &FocusRing::appearance() {
    static Appearance look;
    return look;
}

void FocusRing::setDrawnByControl(QWidget *control) {
    control->setProperty(kFocusRingDrawnByControl, true);
}

bool FocusRing::isDrawnByControl(const QWidget *control) {
    return control && control->property(kFocusRingDrawnByControl).toBool();
}

FocusRing::FocusRing(QWidget *control) : QFocusFrame(control) {
    setGeometry(control->rect());
    control->installEventFilter(this);
    raise();
    show();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return false;
}

void FocusRing::draw(QPainter &p, const QRect &r) {
    const QColor c = appearance().color;
    const int t = Width;
    p.fillRect(r.x(), r.y(), r.width(), t, c);
    p.fillRect(r.x(), r.bottom() - t + 1, r.width(), t, c);
    // The side strips skip the rows of the top and bottom ones, so a translucent colour is not
    // laid twice at the corners. In a rect 10 high from y 0, they cover rows 2 to 7.
    p.fillRect(r.x(), r.y() + t, t, r.height() - 2 * t, c);
    p.fillRect(r.right() - t + 1, r.y() + t, t, r.height() - 2 * t, c);
}

void FocusRing::paintEvent(QPaintEvent *) {
    QPainter p(this);
    draw(p, rect());
}
