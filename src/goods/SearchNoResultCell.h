#pragma once
#include "platform/ui/CollectionCell.h"

class QLabel;

// The cell a goods list shows when a search or a list comes back empty: a picture and a line
// of text, nothing more.
class SearchNoResultCell : public CollectionCell {
    Q_OBJECT
public:
    explicit SearchNoResultCell(QWidget *parent = nullptr);
    static SearchNoResultCell *instanceSearchNoResultCell(QWidget *parent = nullptr);

    QLabel *img = nullptr;
    QLabel *lbText = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
