#pragma once
#include "widgets/TableViewCell.h"

class IncomeDetail;
class QLabel;

// One income entry: order number, order amount, the income and the order's time.
class IncomeCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 74;

    explicit IncomeCell(QWidget *parent = nullptr);
    void reload(const IncomeDetail *detail);

    QLabel *ordernoLabel = nullptr;
    QLabel *orderamountLabel = nullptr;
    QLabel *cfmcomLabel = nullptr;
    QLabel *ordertimeLabel = nullptr;
};
