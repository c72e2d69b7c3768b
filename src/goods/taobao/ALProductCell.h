#pragma once
#include <QPointer>

#include "goods/taobao/ALProductViews.h"
#include "platform/ui/TableCell.h"

class ALProductCellDelegate;
class Product;

// The row of the Taobao goods list: picture with the shop badge, title, price, commission rate
// and the collect, screenshot and buy buttons, told to the delegate (not owned).
class ALProductCell : public TableCell, public ALProductViews {
    Q_OBJECT
public:
    explicit ALProductCell(const QString &reuseIdentifier = QStringLiteral("ALProductCell"),
                           QWidget *parent = nullptr);

    QPointer<Product> product;
    ALProductCellDelegate *delegate = nullptr;

    void reload(Product *item);
    void setBtnState();
    void btnCollectClick();
    void btnScreencapClick();
    void btnBugClick();
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
