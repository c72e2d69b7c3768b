/*
 * Applies text defaults to labels made in code and paints their single line itself, shortened with
 * an ellipsis, over an optional strike-through line. Labels from an interface file keep their own
 * look and, like wrapped ones, leave the text to QLabel.
 */
#include "widgets/EzUILabel.h"

#include <QPainter>

EzUILabel::EzUILabel(CreatedFrom from, const QRect &frame, QWidget *parent) : LookLabel(from, frame, parent) {
    if (from == CreatedFrom::InterfaceFile || m_defaultsApplied)
        return;
    setBackgroundColor(Qt::transparent);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    // Only the vertical part is replaced; the horizontal alignment stays.
    setAlignment((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    m_truncatesTail = true;
    m_isWithStrikeThrough = false;
    m_defaultsApplied = true;
}

void EzUILabel::setIsWithStrikeThrough(bool on) {
    m_isWithStrikeThrough = on;
    update();
}

double EzUILabel::strikeThroughLength() const {
    const QRect measured = fontMetrics().boundingRect(rect(), int(alignment()), text());
    // A text 80 wide in a label 60 wide gives 60.
    return std::min(measured.width(), width());
}

void EzUILabel::paintContent(QPaintEvent *event) {
    QPainter p(this);
    if (m_isWithStrikeThrough) {
        // From the left edge whatever the alignment, half way down.
        QPen pen(QColor::fromRgbF(0.667f, 0.667f, 0.667f, 1));
        pen.setWidthF(1);
        p.setPen(pen);
        const double y = (height() - rect().top()) / 2.0;
        p.drawLine(QPointF(0, y), QPointF(strikeThroughLength(), y));
    }
    if (!m_truncatesTail || wordWrap()) {
        // A widget takes one active painter at a time, and QLabel opens its own.
        p.end();
        QLabel::paintEvent(event);
        return;
    }
    p.setFont(font());
    // Replaces the grey pen of the strike-through before the text is drawn.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    p.drawText(area, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}
