#pragma once
#include "platform/ui/TableCell.h"

class QLabel;

// The empty Taobao goods list's row: a picture and a line of text.
class AlSearchNoResultCell : public TableCell {
    Q_OBJECT
public:
    explicit AlSearchNoResultCell(const QString &reuseIdentifier = QStringLiteral("AlSearchNoResultCell"),
                                  QWidget *parent = nullptr);

    QLabel *imgView = nullptr;
    QLabel *lbText = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
