#pragma once
#include <QPointer>

#include "widgets/UIGridViewCell.h"

class AddButton;
class Product;
class QLabel;

// A goods tile for grid views: picture, title, price line, sales and an add button. The grid's
// tap recogniser finds it by its class name and marks a touch on `addButton` through
// `touchAddButton`; a single tap there then ends as `add`.
class ProductCell : public UIGridViewCell {
    Q_OBJECT
    Q_PROPERTY(QWidget *addButton READ addButtonWidget)
    Q_PROPERTY(bool touchAddButton READ touchAddButton WRITE setTouchAddButton)
public:
    explicit ProductCell(QWidget *parent = nullptr);
    static ProductCell *instanceProductCell(QWidget *parent = nullptr);

    QLabel *imgView = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *priceLabel = nullptr;
    QLabel *volumeLabel = nullptr;
    AddButton *addButton = nullptr;
    QLabel *addTitleLabel = nullptr;
    QPointer<Product> product;
    bool add = false;

    QWidget *addButtonWidget() const;
    bool touchAddButton() const { return m_touchAddButton; }
    void setTouchAddButton(bool flag);

    void awakeFromNib();
    void reload(Product *goods);
    void added(bool flag);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_touchAddButton = false;
};
