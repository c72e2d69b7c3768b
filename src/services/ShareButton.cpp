/*
 * Builds a button from two child labels, a picture above a caption, and gives it touch feedback.
 * The pressed and released signals drive setTouched, which changes the background and the opacity
 * together; paintEvent then fills in the background.
 */
#include "services/ShareButton.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>

#include "platform/ui/Image.h"
#include "widgets/Palette.h"
#include "widgets/util/UIUtil.h"

ShareButton::ShareButton(QWidget *parent)
    : QAbstractButton(parent), m_imageView(new QLabel(this)), m_label(new QLabel(this)),
      m_opacity(new QGraphicsOpacityEffect(this)) {
    resize(60, 70);
    m_imageView->setGeometry(5, 4, 50, 50);
    // The picture is stretched to the 50 by 50 square, so one that is not square gets distorted.
    m_imageView->setScaledContents(true);
    m_label->setGeometry(0, 58, 60, 12);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    QFont font = m_label->font();
    font.setPixelSize(12);
    m_label->setFont(font);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Palette::secondaryText);
    m_label->setPalette(pal);
    // The labels cover most of the button; letting the mouse through makes a press on the picture
    // or caption reach the button itself.
    for (QLabel *child : {m_imageView, m_label})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_opacity->setOpacity(1.0);
    // The effect is switched on only during a touch, so an untouched button is painted directly.
    // alpha() answers 1.0 while it is off.
    m_opacity->setEnabled(false);
    setGraphicsEffect(m_opacity);
    connect(this, &QAbstractButton::pressed, this, [this] { setTouched(true); });
    connect(this, &QAbstractButton::released, this, [this] { setTouched(false); });
}

void ShareButton::setPicture(const QString &imageName, const QString &text) {
    m_imageView->setPixmap(Image::imageNamed(imageName));
    m_label->setText(text);
}

qreal ShareButton::alpha() const {
    return m_opacity->isEnabled() ? m_opacity->opacity() : 1.0;
}

void ShareButton::setTouched(bool touched) {
    m_background = touched ? UIUtil::highlightColor() : QColor(Qt::transparent);
    m_opacity->setOpacity(touched ? 0.5 : 1.0);
    m_opacity->setEnabled(touched);
    // The background is a plain member, so its change shows only after a requested repaint.
    update();
}

void ShareButton::paintEvent(QPaintEvent *) {
    if (m_background.alpha() > 0)
        QPainter(this).fillRect(rect(), m_background);
}
