/*
 * Shows a picture above a title, or the title alone, placing them by hand from the row's size.
 * Each resize leads to layoutContent, which picks the arrangement by m_pictureShown. hidePicture
 * clears that flag and lays out at once, while changeImage swaps the contents and leaves the
 * positions alone.
 */
#include "widgets/NoDataCell.h"
#include "widgets/Palette.h"

#include <QLabel>

#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "widgets/PictureView.h"

NoDataCell::NoDataCell(QWidget *parent) : TableCell({}, parent) {
    setSelectionStyle(SelectionStyle::None);
    m_img = new PictureView(contentView());
    m_img->setContentMode(PictureView::ScaleAspectFit);
    m_img->setPixmap(QPixmap(":/images/widgets/nodata.png"));
    m_lbtitle = new QLabel(contentView());
    m_lbtitle->setTextFormat(Qt::PlainText);
    m_lbtitle->setAlignment(Qt::AlignCenter);
    m_lbtitle->setText(QStringLiteral("暂无数据"));
    QFont f = m_lbtitle->font();
    f.setPixelSize(14);
    m_lbtitle->setFont(f);
    QPalette pal = m_lbtitle->palette();
    pal.setColor(QPalette::WindowText, Palette::mutedText);
    m_lbtitle->setPalette(pal);
    // Comes after the children are made, since a resize event places both of them.
    resize(320, 240);
}

NoDataCell *NoDataCell::instanceNoDataCell() {
    return Nib::load<NoDataCell>("NoDataCell");
}

void NoDataCell::changeImage(const QString &imageName, const QString &title) {
    if (!imageName.isNull())
        m_img->setPixmap(Image::imageNamed(imageName));
    // Null and empty differ: an empty title blanks the label, a null one keeps the old words.
    if (!title.isNull())
        m_lbtitle->setText(title);
}

void NoDataCell::hidePicture() {
    m_pictureShown = false;
    m_img->setPixmap(QPixmap());
    m_img->hide();
    // No resize follows from hiding the picture, so the title has to be moved to the middle here.
    layoutContent();
}

void NoDataCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    layoutContent();
}

void NoDataCell::layoutContent() {
    const int w = width(), h = height();
    if (!m_pictureShown) {
        m_lbtitle->setGeometry(0, (h - 24) / 2, w, 24);
        return;
    }
    // The picture takes half the row's height, up to 80, and is 5:4 wide. The 36 below is the gap
    // of 12 plus the title's 24. A row of 320 by 240 gives a picture of 100 by 80 at (110, 62) and
    // a title at 154.
    const int picH = std::min(80, h / 2);
    const int top = (h - picH - 36) / 2;
    m_img->setGeometry((w - picH * 5 / 4) / 2, top, picH * 5 / 4, picH);
    m_lbtitle->setGeometry(0, top + picH + 12, w, 24);
}
