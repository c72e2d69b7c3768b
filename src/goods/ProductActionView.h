#pragma once
#include "widgets/ActionContent.h"

class Product;
class QLabel;
class RButton;
class RButton1;

// The goods sheet: picture, title, price and commission, sales, source and three service
// badges, with "添至店铺" (index 1), "购买返佣" (index 2) and "取消". Every sheet is made fresh.
class ProductActionView : public ActionContent {
    Q_OBJECT
public:
    explicit ProductActionView(QWidget *parent = nullptr);
    static ProductActionView *instanceProductActionView(QWidget *parent = nullptr);

    QLabel *imgView = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *priceLabel = nullptr;
    QLabel *volumeLabel = nullptr;
    QLabel *lbOrigin = nullptr;
    RButton1 *b1 = nullptr;
    RButton *b2 = nullptr;
    RButton *b3 = nullptr;
    QLabel *p1View = nullptr;
    QLabel *p1Label = nullptr;
    QLabel *p2View = nullptr;
    QLabel *p2Label = nullptr;
    QLabel *p3View = nullptr;
    QLabel *p3Label = nullptr;
    QWidget *vLine1 = nullptr;
    QWidget *vLine2 = nullptr;

    void awakeFromNib();
    void reload(const Product *product);
};
