/*
 * Works out how far a view must rise to uncover a text field, and animates it there and back.
 * Targets are computed from the remembered viewFrame, not from the view's present position, so
 * repeated lifts do not add up.
 */
#include "widgets/FieldLift.h"

#include <QWidget>

#include "platform/ui/Keyboard.h"

#include "platform/ui/ViewAnimation.h"

int FieldLift::lift(QWidget *view, const QRect &viewFrame, QWidget *field) {
    if (!view || !field)
        return 0;
    const QRect inView(field->mapTo(view, QPoint(0, 0)), field->size());
    const int bottom = inView.top() + inView.height();
    // A field at y 400, 40 high, in a frame 600 high gives 440 - 350 = 90; the result is negative
    // when the field is already clear.
    return bottom - (viewFrame.height() - KeyboardReach);
}

void FieldLift::liftAbove(QWidget *view, const QRect &viewFrame, QWidget *field) {
    const int up = lift(view, viewFrame, field);
    if (up >= 1 && viewFrame.isValid())
        ViewAnimation::animateFrame(view, keepFieldsBelowBar(view, viewFrame, viewFrame.translated(0, -up)),
                                    DurationMs);
}

void FieldLift::putBack(QWidget *view, const QRect &viewFrame) {
    if (view && viewFrame.isValid())
        ViewAnimation::animateFrame(view, viewFrame, DurationMs);
}

QRect FieldLift::keepFieldsBelowBar(QWidget *view, const QRect &viewFrame, const QRect &lifted) {
    if (!view || !viewFrame.isValid())
        return lifted;
    int highest = viewFrame.height();
    for (QWidget *w : view->findChildren<QWidget *>())
        if (Keyboard::isTextInput(w) && w->isVisibleTo(view))
            highest = qMin(highest, w->mapTo(view, QPoint(0, 0)).y());
    QRect frame = lifted;
    // With viewFrame at y 64 and a lift of 90, a topmost field at 30 would land at 4; the top
    // becomes 34, which puts the field at 64. qMin keeps a field above the view's own top from
    // pushing the view below its resting place.
    if (frame.y() + highest < viewFrame.y())
        frame.moveTop(qMin(viewFrame.y(), viewFrame.y() - highest));
    return frame;
}
