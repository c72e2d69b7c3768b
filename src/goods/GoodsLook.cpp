/*
 * Colours a widget through its palette's Window role, with auto-fill switched on.
 */
#include "goods/GoodsLook.h"

#include <QWidget>

void GoodsLook::fill(QWidget *view, const QColor &colour) {
    view->setAutoFillBackground(true);
    QPalette look = view->palette();
    look.setColor(QPalette::Window, colour);
    view->setPalette(look);
}
