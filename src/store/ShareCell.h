#pragma once
#include "widgets/TableViewCell.h"

class QLabel;
class Share;

// One share record: the picture, the title, the channel code as received and the time.
class ShareCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 64;

    explicit ShareCell(QWidget *parent = nullptr);
    void reload(const Share *share);

    QLabel *imgView = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *sharetimeLabel = nullptr;
    QLabel *sharetoLabel = nullptr;
};
