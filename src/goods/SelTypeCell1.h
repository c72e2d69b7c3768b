#pragma once
#include "platform/ui/CollectionCell.h"

class QLabel;
class QObject;

// A category chip with the category's picture, framed on all sides; the selection mark and its
// shade show over the chosen entry.
class SelTypeCell1 : public CollectionCell {
    Q_OBJECT
public:
    explicit SelTypeCell1(QWidget *parent = nullptr);

    QLabel *imgSel = nullptr;
    QWidget *vSelBg = nullptr;
    QLabel *imgBg = nullptr;

    void awakeFromNib();
    // A `category` or an `Advarray`.
    void reloadNewData(const QObject *entry);
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
