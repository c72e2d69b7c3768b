#pragma once
#include "platform/ui/TableCell.h"

class QLabel;
class QObject;

// One row of the side list: the entry's name and a check mark on the chosen one.
class SideKindViewCell : public TableCell {
    Q_OBJECT
public:
    explicit SideKindViewCell(QWidget *parent = nullptr);

    QLabel *lbTitle = nullptr;
    QLabel *img = nullptr;
    QWidget *vLine = nullptr;

    void awakeFromNib();
    // A `category` or an `Advarray`.
    void reloadData(const QObject *entry);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
