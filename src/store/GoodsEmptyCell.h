#pragma once
#include "widgets/TableViewCell.h"

class QPushButton;

// The empty store's row: a text and the button to the catalogue's goods.
class GoodsEmptyCell : public TableViewCell {
    Q_OBJECT
public:
    explicit GoodsEmptyCell(QWidget *parent = nullptr);
    static GoodsEmptyCell *instanceGoodsEmptyCell();

    QPushButton *btn = nullptr;
    void btnClick() {}
};
