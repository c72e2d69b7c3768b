#include "widgets/UIGridViewCell.h"

#include <QChildEvent>
#include <QMouseEvent>

UIGridViewCell::UIGridViewCell(QWidget *parent) : QWidget(parent) {}

void UIGridViewCell::addSubview(QWidget *view) {
    view->setParent(this);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->show();
}

void UIGridViewCell::childEvent(QChildEvent *event) {
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget *>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UIGridViewCell::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void UIGridViewCell::mouseReleaseEvent(QMouseEvent *event) {
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap)
        emit tapped(this);
}
