/*
 * Draws a red pill with white text as a direct child of a button. The static calls find it by
 * object name, so asking again for the same button gives the same badge; setting a value makes one
 * if needed, reading a value does not. The badge filters its button's events to stay at the right
 * edge when the button is resized.
 */
#include "platform/ui/BarButtonBadge.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kHeight = 16;
constexpr int kFontPixels = 11;
} // namespace

BarButtonBadge::BarButtonBadge(QWidget *button) : QWidget(button) {
    setObjectName("BarButtonBadge");
    // Presses on the badge reach the button beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    button->installEventFilter(this);
    hide();
}

BarButtonBadge *BarButtonBadge::badgeFor(QWidget *button) {
    if (!button)
        return nullptr;
    if (auto *badge = button->findChild<BarButtonBadge *>("BarButtonBadge", Qt::FindDirectChildrenOnly))
        return badge;
    return new BarButtonBadge(button);
}

void BarButtonBadge::setBadgeValue(QWidget *button, const QString &text) {
    if (auto *badge = badgeFor(button))
        badge->setValue(text);
}

QString BarButtonBadge::badgeValue(QWidget *button) {
    auto *badge =
        button ? button->findChild<BarButtonBadge *>("BarButtonBadge", Qt::FindDirectChildrenOnly) : nullptr;
    return badge ? badge->value() : QString();
}

void BarButtonBadge::setValue(const QString &text) {
    m_value = text;
    setVisible(!text.isEmpty());
    place();
    raise();
    update();
}

void BarButtonBadge::place() {
    QFont f = font();
    f.setPixelSize(kFontPixels);
    // The width is at least the height, so a short text gives a circle: a text 6 wide gives
    // max(16, 14) = 16, one 20 wide gives 28.
    const int w = std::max(kHeight, QFontMetrics(f).horizontalAdvance(m_value) + 8);
    const QWidget *button = parentWidget();
    // Half over the button's top-right corner, kept inside it so it is not clipped.
    const int x = std::max(0, button->width() - w);
    setGeometry(x, 0, w, kHeight);
}

bool BarButtonBadge::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // The resize is only observed, not consumed, so the button still handles it.
    return QWidget::eventFilter(watched, event);
}

void BarButtonBadge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 59, 48));
    // A radius of half the height rounds the ends fully: 8 for a height of 16.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    QFont f = font();
    f.setPixelSize(kFontPixels);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, m_value);
}
