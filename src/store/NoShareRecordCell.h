#pragma once
#include "platform/ui/TableCell.h"

class QPushButton;

// The share records' only row while there is none: a way to the store tab.
class NoShareRecordCell : public TableCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 200;

    explicit NoShareRecordCell(QWidget *parent = nullptr);
    static NoShareRecordCell *instanceNoShareRecordCell();

    QPushButton *btn = nullptr;
};
