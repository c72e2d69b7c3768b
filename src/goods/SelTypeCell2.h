#pragma once
#include "platform/ui/CollectionCell.h"

class QLabel;
class QObject;

// One chip of the category bar's pull-down grid: the entry's name, framed, with the selection
// picture over the chosen one.
class SelTypeCell2 : public CollectionCell {
    Q_OBJECT
public:
    explicit SelTypeCell2(QWidget *parent = nullptr);

    QLabel *lbTitle = nullptr;
    QLabel *imgSel = nullptr;

    void awakeFromNib();
    // A `category` or an `Advarray`.
    void reloadNewData(const QObject *entry);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
