#pragma once
#include "widgets/TableViewCell.h"

class Goods;
class NViewButton;
class PictureView;
class QLabel;

// A goods row of the layout files: picture, title, price, commission, sold-out label, source and
// three panel buttons tagged with the row.
class GoodsCell : public TableViewCell {
    Q_OBJECT
public:
    Q_INVOKABLE explicit GoodsCell(QWidget *parent = nullptr);

    PictureView *imgView = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *priceLabel = nullptr;
    QLabel *commissionLabel = nullptr;
    QLabel *statusLabel = nullptr;
    QLabel *advertisenameLabel = nullptr;
    NViewButton *btnShare = nullptr;
    NViewButton *btnEye = nullptr;
    NViewButton *btnCopy = nullptr;

    void reload(const Goods *goods, int rowIndex);
};
