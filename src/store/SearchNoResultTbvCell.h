#pragma once
#include "platform/ui/TableCell.h"

// The row of a store search without match.
class SearchNoResultTbvCell : public TableCell {
    Q_OBJECT
public:
    explicit SearchNoResultTbvCell(QWidget *parent = nullptr);
    static SearchNoResultTbvCell *instanceSearchNoResultCell();
};
