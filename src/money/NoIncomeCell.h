#pragma once
#include "platform/ui/TableCell.h"

class QPushButton;

// The income details' row while there is no entry: a way to share the store.
class NoIncomeCell : public TableCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 200;

    explicit NoIncomeCell(QWidget *parent = nullptr);
    static NoIncomeCell *instanceNoShareRecordCell();

    QPushButton *btn = nullptr;
};
