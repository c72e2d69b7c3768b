#pragma once
#include "platform/ui/CollectionCell.h"

class PictureView;

// One built-in cover, marked when it is the store's background now.
class BgEditCell : public CollectionCell {
    Q_OBJECT
public:
    explicit BgEditCell(QWidget *parent = nullptr);

    PictureView *img = nullptr;
    PictureView *imgSel = nullptr;

    void reloadData(const QString &url);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
