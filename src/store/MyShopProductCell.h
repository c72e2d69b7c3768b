#pragma once
#include "platform/ui/CollectionCell.h"

class Goods;
class PictureView;
class QLabel;
class QPushButton;
class RLabel;

// A goods tile of the layout files: picture, title, price, commission, source, the sold-out
// label and four buttons tagged with the item's index.
class MyShopProductCell : public CollectionCell {
    Q_OBJECT
public:
    Q_INVOKABLE explicit MyShopProductCell(QWidget *parent = nullptr);

    PictureView *img = nullptr;
    QLabel *lbTitle = nullptr;
    QLabel *lbPrice = nullptr;
    QLabel *lbProfit = nullptr;
    QLabel *lbFrom = nullptr;
    QPushButton *btnShare = nullptr;
    QPushButton *btnReview = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDel = nullptr;
    RLabel *lbSellOut = nullptr;

    void reload(const Goods *goods, int rowIndex);
    void btnClick() {}
    // "不详" when the commission is missing, zero or not plain, else "￥" with it.
    static QString commissionText(const QString &commission);
};
