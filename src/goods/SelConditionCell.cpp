/*
 * Adds a fifth button to the sort bar and sends its taps and the sort taps to conditionDelegate
 * instead of the base's delegate.
 */
#include "goods/SelConditionCell.h"

#include <QPushButton>

#include "goods/SelConditionCellDelegate.h"

SelConditionCell::SelConditionCell(QWidget *parent) : SelSortfieldCell(parent) {
    setReuseIdentifier(QStringLiteral("SelConditionCell"));
    selBtn6 = makeButton(QStringLiteral("全部商家"), 30010);
    // makeButton wired the tap to btnClick, which would unmark the sort buttons and report a sort.
    disconnect(selBtn6, &QPushButton::clicked, this, nullptr);
    connect(selBtn6, &QPushButton::clicked, this, [this] { btnClick2(selBtn6); });
    addBottomBorder(selBtn6);
    layoutButtons();
}

SelConditionCell *SelConditionCell::instanceSelConditionCell(QWidget *parent) {
    return new SelConditionCell(parent);
}

void SelConditionCell::btnClick2(QPushButton *button) {
    // Tag 30010 reports 10.
    if (conditionDelegate)
        conditionDelegate->selConditionCell2(tagOf(button) - 30000);
}

void SelConditionCell::report(int code) {
    if (conditionDelegate)
        conditionDelegate->selConditionCell(code);
}

void SelConditionCell::showWithoutSort() {
    setSelected(selBtn2, true);
    // No button has this code, so a later reloadNewData leaves the marks as they are.
    sortfield = "default";
}

void SelConditionCell::layoutButtons() {
    if (!selBtn6) {
        SelSortfieldCell::layoutButtons();
        return;
    }
    const int w = width() / 5;
    for (int i = 0; i < arrBtn.size(); ++i)
        arrBtn.at(i)->setGeometry(i * w, 0, w, height());
    // Takes the rounding rest: width 322 gives four of 64 and this one 66.
    selBtn6->setGeometry(4 * w, 0, width() - 4 * w, height());
}
