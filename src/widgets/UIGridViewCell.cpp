/*
 * Makes child widgets of a grid cell transparent to the mouse, so that presses on them reach the
 * cell itself.
 */
#include "widgets/UIGridViewCell.h"

#include <QChildEvent>

UIGridViewCell::UIGridViewCell(QWidget *parent) : NViewButton(parent) {}

void UIGridViewCell::addSubview(QWidget *view) {
    view->setParent(this);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->show();
}

// Catches children created with the cell as their parent, which never pass through addSubview.
void UIGridViewCell::childEvent(QChildEvent *event) {
    NViewButton::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget *>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
}
