#pragma once
#include "goods/SelSortfieldCell.h"

class SelConditionCellDelegate;

// The condition bar of the goods index: the sort bar with a fifth button, `selBtn6`, that
// opens the side list of platforms. With neither a banner nor a code it shows "最新" and
// remembers "default".
class SelConditionCell : public SelSortfieldCell {
    Q_OBJECT
public:
    explicit SelConditionCell(QWidget *parent = nullptr);
    static SelConditionCell *instanceSelConditionCell(QWidget *parent = nullptr);

    QPushButton *selBtn6 = nullptr;
    SelConditionCellDelegate *conditionDelegate = nullptr;

    void btnClick2(QPushButton *button);

protected:
    void report(int code) override;
    void showWithoutSort() override;
    void layoutButtons() override;
};
