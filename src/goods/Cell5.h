#pragma once
#include <QColor>
#include <QPointer>

#include "platform/ui/CollectionCell.h"

class Cell5Delegate;
class Product;
class QLabel;
class QPushButton;

// The goods tile of the two-column grids: picture with its source, title, price, sales,
// commission and the add-to-store button, whose look follows the goods' `added` and `isLock`.
// Everything shown comes from the goods of the last reload, so a reused tile never shows
// another item's picture or flags.
class Cell5 : public CollectionCell {
    Q_OBJECT
public:
    static constexpr QColor kDoneColor{218, 218, 218};

    explicit Cell5(const QString &reuseIdentifier = QStringLiteral("Cell5"), QWidget *parent = nullptr);
    static Cell5 *instanceProductCell(QWidget *parent = nullptr);

    QLabel *img = nullptr;
    QLabel *lbShop = nullptr;
    QLabel *imgBg = nullptr;
    QLabel *lbGoodsTitle = nullptr;
    QLabel *lbPrice = nullptr;
    QLabel *lbSaleCount = nullptr;
    QLabel *lbProfit = nullptr;
    QPushButton *btnAdd = nullptr;
    QWidget *vBtnBg = nullptr;
    QLabel *imgTick = nullptr;
    QWidget *lbline = nullptr;
    QWidget *bdView = nullptr;
    QPointer<Product> product;
    Cell5Delegate *delegate = nullptr;
    bool touchAddButton = false;

    void awakeFromNib();
    void reload(Product *goods);
    void setBtnState();
    void btnStockClick(QPushButton *sender);
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    void paintButtonGround(const QColor &colour);
    QColor m_groundColour;
};
