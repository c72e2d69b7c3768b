/*
 * Passes a click on a content button on to the sheet that holds the content.
 */
#include "widgets/ActionContent.h"

#include "widgets/ActionView.h"

#include <QAbstractButton>

ActionContent::ActionContent(QWidget *parent) : QWidget(parent) {}

void ActionContent::buttonClick(QAbstractButton *sender) {
    if (!actionView || !sender)
        return;
    // The index must be set first: buttonOk calls the delegate, which may read clickIndex.
    actionView->setClickIndex(sender->property("tag").toInt());
    actionView->buttonOk();
}

void ActionContent::addActionButton(QAbstractButton *button, int tag) {
    button->setProperty("tag", tag);
    connect(button, &QAbstractButton::clicked, this, [this, button] { buttonClick(button); });
}
