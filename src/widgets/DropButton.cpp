/*
 * Builds a button out of two labels, one for the title and one for the arrow. The button's own
 * paintEvent is empty, so the labels are all it shows. Pressing and releasing switch its opacity
 * through setAlpha.
 */
#include "widgets/DropButton.h"

#include <QGraphicsOpacityEffect>
#include <QIcon>

DropButton::DropButton(QWidget *parent)
    : QAbstractButton(parent), m_label(new QLabel(this)), m_imageView(new QLabel(this)) {
    QFont font;
    font.setPixelSize(12);
    m_label->setFont(font);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet("color: rgb(116,116,116); background: transparent;");
    // Lets presses on the text reach the button underneath; the arrow does the same.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView->setPixmap(QIcon(":/images/lists/btn_arrow_down.svg").pixmap(20, 20));
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(78, 30);
    connect(this, &QAbstractButton::pressed, this, [this] { setAlpha(0.5); });
    connect(this, &QAbstractButton::released, this, [this] { setAlpha(1); });
}

void DropButton::setTitle(const QString &title) {
    m_label->setText(title);
    // The title shrinks to fit its width.
    QFont font = m_label->font();
    // Starts from the wanted size, not the last shrunken one, so a short title after a long one is
    // large again. Shrinking stops at 8 pixels even when the title is still too wide.
    int size = m_fontSize;
    font.setPixelSize(size);
    while (size > 8 && QFontMetrics(font).horizontalAdvance(title) > m_label->width())
        font.setPixelSize(--size);
    m_label->setFont(font);
}

void DropButton::setTitle(const QString &title, int fontsize) {
    // Stored first, because the other setTitle reads it.
    m_fontSize = fontsize;
    setTitle(title);
}

void DropButton::resizeEvent(QResizeEvent *event) {
    QAbstractButton::resizeEvent(event);
    const QPoint mid(width() / 2, height() / 2);
    m_label->setGeometry(10, 0, 58, 30);
    // Only the sizes from setGeometry last; move sets the positions from the middle. At 78 by 30
    // the middle is (39, 15), so the label starts at x 5 and the arrow at (56, 5).
    m_label->move(mid.x() - 5 - 29, mid.y() - 15);
    m_imageView->setGeometry(40, 11, 20, 20);
    m_imageView->move(mid.x() + 27 - 10, mid.y() - 10);
}

void DropButton::setAlpha(qreal alpha) {
    m_alpha = alpha;
    if (alpha >= 1) {
        // Removing the effect also deletes it, as does replacing it below, so effects don't pile
        // up.
        setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(alpha);
    setGraphicsEffect(effect);
}
