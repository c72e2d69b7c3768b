#pragma once
#include <QPointer>
#include <QSize>

#include "goods/taobao/ALProductViews.h"
#include "platform/ui/CollectionCell.h"

class ALProductCVCellDelegate;
class Product;

// The Taobao goods item as a grid cell (the Taobao search, the favourites and the browse
// record): as the list's row, with the price and the commission as amounts. `cvType` is 1 on the
// search and the browse record, 0 on the favourites, where a collected item's button removes it.
class ALProductCVCell : public CollectionCell, public ALProductViews {
    Q_OBJECT
public:
    explicit ALProductCVCell(const QString &reuseIdentifier = QStringLiteral("ALProductCVCell"),
                             QWidget *parent = nullptr);

    QPointer<Product> product;
    ALProductCVCellDelegate *delegate = nullptr;
    int cvType = 0;

    void reload(Product *item);
    void setBtnState();
    void changeImage(const QSize &size) {}
    void btnCollectClick();
    void btnScreencapClick();
    void btnBugClick();
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
