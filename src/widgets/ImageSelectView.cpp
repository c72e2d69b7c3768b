/*
 * Shows a picture and marks selection by attaching or detaching a separate tick view. The tick's
 * parent doubles as its state and decides who deletes it.
 */
#include "widgets/ImageSelectView.h"

ImageSelectView::ImageSelectView(CreatedFrom from, const QRect &frame, QWidget *parent)
    : LookControl(from, frame, parent) {
    m_imageView = new PictureView(QRect(QPoint(), size()), this);
    m_imageView->setContentMode(PictureView::ScaleAspectFit);
    m_selectedView = new PictureView(QRect(75, 0, 25, 25));
    m_selectedView->setPixmap(QPixmap(":/images/widgets/select.png"));
}

// A selected tick is a child and Qt deletes it with this control; a detached one has no owner and
// must be deleted here.
ImageSelectView::~ImageSelectView() {
    if (!m_selectedView->parent())
        delete m_selectedView;
}

void ImageSelectView::setSelected(bool selected) {
    LookControl::setSelected(selected);
    if (selected) {
        m_selectedView->setParent(this);
        m_selectedView->setGeometry(75, 0, 25, 25);
        // setParent hides a widget, so the tick has to be shown again.
        m_selectedView->show();
        m_selectedView->raise();
    } else if (m_selectedView->parent()) {
        m_selectedView->hide();
        m_selectedView->setParent(nullptr);
    }
}

void ImageSelectView::touchBegan() {
    PictureView::setChildPicturesAlpha(this, 0.5);
}

void ImageSelectView::touchEnded() {
    PictureView::setChildPicturesAlpha(this, 1);
}
