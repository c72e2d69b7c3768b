#pragma once
#include "platform/ui/TableCell.h"

class QLabel;

// The row of a search that found nothing, naming the search text.
class GoodsSearchEmptyCell : public TableCell {
    Q_OBJECT
public:
    explicit GoodsSearchEmptyCell(QWidget *parent = nullptr);
    static GoodsSearchEmptyCell *instanceGoodsSearchEmptyCell(const QString &text);

    QLabel *titleLabel = nullptr;
};
