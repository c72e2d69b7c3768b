#pragma once
#include "platform/ui/TableCell.h"

class QPushButton;

// The income tab's one row while no card is bound: a button that adds one.
class IncomeNoBankCell : public TableCell {
    Q_OBJECT
public:
    explicit IncomeNoBankCell(QWidget *parent = nullptr);

    QPushButton *btn = nullptr;

private:
    void awakeFromNib();
};
