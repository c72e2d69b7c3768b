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

void FocusRing::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QColor c = appearance().color;
    const int w = width(), h = height(), t = Width;
    p.fillRect(0, 0, w, t, c);
    p.fillRect(0, h - t, w, t, c);
    p.fillRect(0, t, t, h - 2 * t, c);
    p.fillRect(w - t, t, t, h - 2 * t, c);
}
