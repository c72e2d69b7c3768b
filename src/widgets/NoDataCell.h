#pragma once
#include "platform/ui/TableCell.h"

class PictureView;
class QLabel;

// The row a list shows when it has nothing to show: a picture and a title.
class NoDataCell : public TableCell {
    Q_OBJECT
public:
    Q_INVOKABLE explicit NoDataCell(QWidget *parent = nullptr);
    // The row from its row description "NoDataCell".
    static NoDataCell *instanceNoDataCell();

    PictureView *img() const { return m_img; }
    QLabel *lbtitle() const { return m_lbtitle; }
    // A null name or title leaves that part as it is.
    void changeImage(const QString &imageName, const QString &title);
    // The title alone, in the middle of the row.
    void hidePicture();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();
    PictureView *m_img;
    bool m_pictureShown = true;
    QLabel *m_lbtitle;
};
