/*
 * Wraps a NavSearchBar in a view as wide as the screen and 44 high, and refits the bar inside
 * fixed margins on each resize.
 */
#include "goods/SearchBar1.h"

#include "platform/ui/Screen.h"
#include "widgets/NavSearchBar.h"

SearchBar1::SearchBar1(QWidget *parent) : QWidget(parent) {
    sb = NavSearchBar::initWithXib();
    sb->setParent(this);
    resize(Screen::width(), 44);
}

SearchBar1 *SearchBar1::instanceSearchBar(QWidget *parent) {
    return new SearchBar1(parent);
}

void SearchBar1::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    sb->setGeometry(rect().adjusted(8, 7, -8, -7));
}
