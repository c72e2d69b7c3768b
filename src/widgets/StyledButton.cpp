/*
 * Draws a push button entirely by itself from a look, per-state colours and pictures, and turns
 * mouse events into touch hooks for subclasses. A left press saves the background and calls
 * touchBegan; the release calls touchEnded, and hiding the button mid-touch calls touchCancelled
 * instead. m_touching ties these together, so a touch that began ends once.
 */
#include "widgets/StyledButton.h"

#include <QMouseEvent>
#include <QPainter>

StyledButton::StyledButton(CreatedFrom from, const QRect &frame, QWidget *parent)
    : QPushButton(parent), m_from(from) {
    if (frame.isValid())
        setGeometry(frame);
    setFlat(true);
}

void StyledButton::setBackgroundColor(const QColor &color) {
    m_look.background = color;
    update();
}

QColor StyledButton::titleColor(State state) const {
    return m_titleColors.value(state);
}

void StyledButton::setTitleColor(const QColor &color, State state) {
    m_titleColors.insert(state, color);
    update();
}

void StyledButton::setBackgroundImage(const QImage &image, State state) {
    m_backgroundImages.insert(state, image);
    update();
}

void StyledButton::setAlpha(double alpha) {
    m_alpha = alpha;
    update();
}

// The order decides when several apply: a disabled button that is also checked counts as Disabled,
// and a checked one held down as Highlighted.
StyledButton::State StyledButton::currentState() const {
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return Highlighted;
    if (isChecked())
        return Selected;
    return Normal;
}

QColor StyledButton::currentTitleColor() const {
    const QColor c = m_titleColors.value(currentState());
    // A state without an entry yields an invalid colour, which leads on to the Normal colour and
    // then to the palette.
    if (c.isValid())
        return c;
    const QColor normal = m_titleColors.value(Normal);
    return normal.isValid() ? normal : palette().color(QPalette::ButtonText);
}

QColor StyledButton::restColor(const QColor &classColor) const {
    return isFromInterfaceFile() ? classColor : m_beforeTouch;
}

void StyledButton::mousePressEvent(QMouseEvent *event) {
    QPushButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_touching = true;
    // Must be saved before touchBegan, which may change the background; restColor hands it back
    // afterwards.
    m_beforeTouch = m_look.background;
    touchBegan();
}

void StyledButton::mouseReleaseEvent(QMouseEvent *event) {
    // The base emits the click in here. If a slot hides the button, hideEvent has already ended
    // the touch and cleared m_touching, so touchEnded is not called again.
    QPushButton::mouseReleaseEvent(event);
    if (!m_touching || event->button() != Qt::LeftButton)
        return;
    m_touching = false;
    touchEnded();
}

void StyledButton::hideEvent(QHideEvent *event) {
    QPushButton::hideEvent(event);
    if (m_touching) {
        m_touching = false;
        touchCancelled();
    }
}

namespace {
// The title as a push button shows it: "&&" is one "&", a single "&" marks a shortcut and is
// not drawn.
QString shownTitle(const QString &text) {
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            // "A && B &C" becomes "A & B C": the pair yields one "&", the single one is dropped.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                shown += text.at(++i);
            continue;
        }
        shown += text.at(i);
    }
    return shown;
}
} // namespace

void StyledButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setOpacity(m_alpha);
    const QRectF bounds = rect();
    m_look.paintBelow(p, bounds);
    QImage bg = m_backgroundImages.value(currentState());
    if (bg.isNull())
        bg = m_backgroundImages.value(Normal);
    if (!bg.isNull())
        p.drawImage(bounds, bg);

    // Picture then title, centred together. The title reads "&" as a button does (ButtonTitle).
    const QString title = shownTitle(text());
    const QSize iconSz = icon().isNull() ? QSize() : iconSize();
    const int textW = title.isEmpty() ? 0 : fontMetrics().horizontalAdvance(title);
    const int gap = (iconSz.isValid() && textW) ? 4 : 0;
    const int total = (iconSz.isValid() ? iconSz.width() : 0) + gap + textW;
    // With width 100, a 20 wide icon and a 36 wide title, total is 60, so the icon starts at 20
    // and the title at 44.
    int x = (width() - total) / 2;
    if (iconSz.isValid()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        icon().paint(&p, QRect(x, (height() - iconSz.height()) / 2, iconSz.width(), iconSz.height()),
                     Qt::AlignCenter, mode);
        x += iconSz.width() + gap;
    }
    if (textW) {
        p.setPen(currentTitleColor());
        p.setFont(font());
        p.drawText(QRect(x, 0, textW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, title);
    }
    // Whatever clip is set by now must not cut what paintAbove draws.
    p.setClipping(false);
    m_look.paintAbove(p, bounds);
}
