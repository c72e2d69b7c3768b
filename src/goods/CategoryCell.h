#pragma once
#include "widgets/UIGridViewCell.h"

class QLabel;
class QObject;

// A grid cell of a category entry: its picture above its name.
class CategoryCell : public UIGridViewCell {
    Q_OBJECT
public:
    explicit CategoryCell(QWidget *parent = nullptr);
    static CategoryCell *instanceCategoryCell(QWidget *parent = nullptr);

    QLabel *imgView = nullptr;
    QLabel *titleView = nullptr;

    // A `category` (or an `Advarray`, which has no picture).
    void reload(const QObject *entry);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
