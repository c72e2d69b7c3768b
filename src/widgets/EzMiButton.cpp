/*
 * Lays out a picture view and a caption label as children of a button. Each child is made on the
 * first call that needs it, sized to its own content and then handed to layoutSubviews, which does
 * nothing until both exist. A new picture, title, position, spacing or button size runs the same
 * layout again. The layout reads its sizes from the children's current geometry, so the content
 * size must be set before it runs.
 */
#include "widgets/EzMiButton.h"

#include <QFontMetrics>

#include "widgets/EzUILabel.h"
#include "widgets/PictureView.h"

EzMiButton::EzMiButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : StyledButton(from, frame, parent) {
    // A button from an interface file keeps the header's 0 for both until the setters are called.
    if (from == CreatedFrom::Code) {
        m_miPosition = 2;
        m_spaceing = 5;
    }
}

void EzMiButton::setImage(const QImage &image) {
    if (!m_miImageView) {
        m_miImageView = new PictureView(QRect(0, 0, 0, 0), this);
        m_miImageView->setContentMode(PictureView::ScaleAspectFit);
        // Presses on the picture go through to the button beneath it.
        m_miImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_miImageView->setImage(image);
    // The size is in points: an 80x40 image with pixel ratio 2 takes 40x20.
    m_miImageView->setGeometry(QRect(QPoint(0, 0), image.deviceIndependentSize().toSize()));
    m_miImageView->show();
    m_miImageView->raise();
    layoutSubviews();
}

void EzMiButton::setTitle(const QString &title, double fontSize) {
    if (!m_miTextLabel) {
        m_miTextLabel = new EzUILabel(QRect(0, 0, 0, 0), this);
        m_miTextLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_miTextLabel->setText(title);
    QFont f = m_miTextLabel->font();
    // Pixel sizes are whole numbers, so 13.5 becomes 14.
    f.setPixelSize(qRound(fontSize));
    m_miTextLabel->setFont(f);
    // Measured within the label's current size, as the label would wrap it.
    const QRect bounds = m_miTextLabel->rect().isEmpty() ? QRect(0, 0, 10000, 10000) : m_miTextLabel->rect();
    const QSize size = QFontMetrics(f).boundingRect(bounds, 0, title).size();
    m_miTextLabel->setGeometry(QRect(QPoint(0, 0), size));
    m_miTextLabel->show();
    m_miTextLabel->raise();
    layoutSubviews();
}

void EzMiButton::setMiPosition(int position) {
    m_miPosition = position;
    layoutSubviews();
}

void EzMiButton::setSpaceing(uint spaceing) {
    m_spaceing = spaceing;
    layoutSubviews();
}

void EzMiButton::resizeEvent(QResizeEvent *event) {
    StyledButton::resizeEvent(event);
    layoutSubviews();
}

void EzMiButton::layoutSubviews() {
    if (!m_miImageView || !m_miTextLabel)
        return;
    const int W = width(), H = height();
    const int iw = m_miImageView->width(), ih = m_miImageView->height();
    const int lw = m_miTextLabel->width(), lh = m_miTextLabel->height();
    const int s = int(m_spaceing);
    // The larger height centres a side-by-side pair vertically; the larger width centres a stacked
    // pair horizontally.
    const int mh = std::max(ih, lh), mw = std::max(iw, lw);
    const int y = (H - mh) / 2;
    QRect image, label;
    Qt::Alignment align;
    switch (m_miPosition) {
    case 0:
        image = {W - lw - iw - 3 * s, y, iw, mh};
        label = {W - lw - s, y, lw, mh};
        align = Qt::AlignLeft;
        break;
    case 1:
        image = {lw + 2 * s, y, iw, mh};
        label = {s, y, lw, mh};
        align = Qt::AlignRight;
        break;
    case 2:
        image = {s, y, iw, mh};
        // With W 100, iw 20 and s 5 the picture spans 5 to 25 and the caption takes the rest, 30
        // to 100.
        label = {iw + 2 * s, y, W - iw - 2 * s, mh};
        align = Qt::AlignLeft;
        break;
    case 3:
        image = {W - iw - s, y, iw, mh};
        label = {0, y, W - iw - 2 * s, mh};
        align = Qt::AlignRight;
        break;
    case 4:
        // A stacked pair starts at the top edge; only its horizontal place depends on the button's
        // size.
        image = {(W - mw) / 2, 0, mw, ih};
        label = {(W - mw) / 2, ih + s, mw, lh};
        align = Qt::AlignHCenter;
        break;
    case 5:
        image = {(W - mw) / 2, lh + s, mw, ih};
        label = {(W - mw) / 2, 0, mw, lh};
        align = Qt::AlignHCenter;
        break;
    default:
        // An unknown position leaves both children where they are.
        return;
    }
    m_miImageView->setGeometry(image);
    m_miTextLabel->setGeometry(label);
    m_miTextLabel->setAlignment(align | Qt::AlignVCenter);
}
