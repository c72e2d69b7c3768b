/*
 * Draws a captioned picture button whose look depends on one flag. Press and release both go
 * through setTouched, which changes the flag and the opacity and asks for a repaint; paintEvent
 * then fills the highlight behind the picture and caption.
 */
#include "store/BgButton.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>

#include "widgets/PictureView.h"
#include "widgets/util/UIUtil.h"

BgButton::BgButton(QWidget *parent) : QAbstractButton(parent) {
    m_imageView = new PictureView(QRect(4, 4, 73, 58), this);
    m_captionLabel = new QLabel(this);
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_captionLabel->setGeometry(0, 63, 80, 12);
    m_captionLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_captionLabel->font();
    font.setPixelSize(12);
    m_captionLabel->setFont(font);
    QPalette palette = m_captionLabel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgbF(0.4f, 0.4f, 0.4f));
    m_captionLabel->setPalette(palette);
    resize(80, 75);
}

void BgButton::paintEvent(QPaintEvent *) {
    if (!m_touched)
        return;
    QPainter p(this);
    p.fillRect(rect(), UIUtil::highlightColor());
}

void BgButton::mousePressEvent(QMouseEvent *event) {
    setTouched(true);
    QAbstractButton::mousePressEvent(event);
}

// The highlight goes first because the base handler emits clicked, so slots already find the
// button in its normal look.
void BgButton::mouseReleaseEvent(QMouseEvent *event) {
    setTouched(false);
    QAbstractButton::mouseReleaseEvent(event);
}

void BgButton::setTouched(bool touched) {
    m_touched = touched;
    // Half transparent while touched.
    if (touched) {
        auto *effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0.5);
        // The widget owns the effect: installing another, or null on release, deletes the one
        // before.
        setGraphicsEffect(effect);
    } else {
        setGraphicsEffect(nullptr);
    }
    update();
}
