/*
 * Draws a dark rounded box with an optional indicator area and label, centred over a parent view.
 * Mode, text and size changes all go through layoutBox(), which places the children in the
 * rectangle that paintEvent() fills. Showing and hiding share a generation counter, so a delayed
 * or fading hide takes effect only if no later show or hide has come in between.
 */
#include "platform/ui/ProgressOverlay.h"

#include "platform/system/Timer.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int Margin = 20;
constexpr int Gap = 8;
} // namespace

ProgressOverlay::ProgressOverlay(QWidget *parent)
    : QWidget(parent), m_container(new QWidget(this)), m_label(new QLabel(this)) {
    m_container->resize(IndicatorSize, IndicatorSize);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    QFont f = m_label->font();
    f.setPixelSize(16);
    f.setBold(true);
    m_label->setFont(f);
    m_label->setStyleSheet("color: white; background: transparent;");
    // An explicit hide keeps Qt from showing the overlay along with its parent before show() is
    // called.
    QWidget::hide();
}

void ProgressOverlay::setMode(Mode mode) {
    m_mode = mode;
    layoutBox();
}

void ProgressOverlay::setLabelText(const QString &text) {
    m_labelText = text;
    m_label->setText(text);
    layoutBox();
}

void ProgressOverlay::addTo(QWidget *view) {
    if (!view)
        return;
    if (auto *window = qobject_cast<Window *>(view)) {
        window->addSubview(this);
    } else {
        setParent(view);
        raise();
    }
    setGeometry(view->rect());
}

void ProgressOverlay::show(bool animated) {
    // With no parent yet, the key window is used; if there is none either, nothing is shown and
    // the counter stays as it was.
    if (!parentWidget())
        addTo(Window::keyWindow());
    if (!parentWidget())
        return;
    ++m_generation;
    m_showing = true;
    layoutBox();
    QWidget::show();
    raise();
    if (auto *window = qobject_cast<Window *>(parentWidget()))
        window->addSubview(this);
    if (animated) {
        setOpacity(0);
        ViewAnimation::animate(200, {{this, "opacity", 1.0}});
    } else {
        setOpacity(1);
    }
}

void ProgressOverlay::hide(bool animated) {
    const int generation = ++m_generation;
    if (!animated) {
        done();
        return;
    }
    ViewAnimation::animate(200, {{this, "opacity", 0.0}}, [this, generation] {
        // If hide(true) makes the count 1 and show() then makes it 2, this callback still holds 1
        // and leaves the overlay up.
        if (generation == m_generation)
            done();
    });
}

void ProgressOverlay::hide(bool animated, int afterDelayMs) {
    const int generation = ++m_generation;
    Timer::singleShot(afterDelayMs, this, [this, generation, animated] {
        if (generation == m_generation)
            hide(animated);
    });
}

void ProgressOverlay::done() {
    m_showing = false;
    QWidget::hide();
    // Detached, not deleted: the old parent no longer frees it, and a later show() attaches it to
    // the key window.
    if (m_removeOnHide && parentWidget())
        setParent(nullptr);
}

void ProgressOverlay::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

QRect ProgressOverlay::boxRect() const {
    // Leaves two margins on either side of the text: a 320 wide view allows 240, and a very narrow
    // one still gets 60.
    const int maxLabel = qMax(60, width() - 4 * Margin);
    const QFontMetrics fm(m_label->font());
    const QRect textRect =
        m_labelText.isEmpty()
            ? QRect()
            : fm.boundingRect(QRect(0, 0, maxLabel, 1000), Qt::AlignCenter | Qt::TextWordWrap, m_labelText);
    int w = textRect.width();
    int h = textRect.height();
    if (m_mode == Indeterminate) {
        w = qMax(w, IndicatorSize);
        h += IndicatorSize + (m_labelText.isEmpty() ? 0 : Gap);
    }
    // Without the indicator, text of 100 by 20 gives a box of 140 by 60, placed at (90, 210) in a
    // 320 by 480 view.
    w += 2 * Margin;
    h += 2 * Margin;
    // With the indicator the box is never narrower than it is tall.
    if (m_mode == Indeterminate)
        w = qMax(w, h);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ProgressOverlay::layoutBox() {
    const QRect box = boxRect();
    int y = box.y() + Margin;
    m_container->setVisible(m_mode == Indeterminate);
    if (m_mode == Indeterminate) {
        // QRect::center() rounds down: for x 90 and width 140 it gives 159, so the 1 brings it to
        // the true middle, 160.
        m_container->move(box.center().x() - IndicatorSize / 2 + 1, y);
        y += IndicatorSize + Gap;
    }
    m_label->setVisible(!m_labelText.isEmpty());
    // bottom() is the last row inside the box, hence the 1: for the 60 high box at 210 it is 269,
    // and 269 - 20 - 230 + 1 gives back the text's 20.
    m_label->setGeometry(box.x() + Margin, y, box.width() - 2 * Margin, box.bottom() - Margin - y + 1);
    update();
}

void ProgressOverlay::resizeEvent(QResizeEvent *) {
    layoutBox();
}

void ProgressOverlay::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 204));
    p.drawRoundedRect(boxRect(), 10, 10);
}
