#pragma once
#include "platform/ui/TableCell.h"

class Notify;
class QLabel;

// A row of the notice list: the notice's title and its date, over a thin line.
class NotifyCell : public TableCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 60;

    explicit NotifyCell(QWidget *parent = nullptr);

    QLabel *lbTitle = nullptr;
    QLabel *lbDate = nullptr;
    QWidget *vLine = nullptr;

    void awakeFromNib();
    // The title, and the date part (the first 10 characters) of the creation time.
    void reloadData(const Notify *notify);
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
