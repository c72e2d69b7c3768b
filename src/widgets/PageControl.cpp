/*
 * Keeps a page number within the page count and draws it as a centred row of dots. Keys and taps
 * both end in step(), which moves through setCurrentPage and then emits touchUpInside; setting a
 * page from code emits nothing. Both setters rebuild m_rings through updateDots, and paintEvent
 * reads the dots from there.
 */
#include "widgets/PageControl.h"

#include "platform/ui/KeyPressable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PageControl::PageControl(QWidget *parent) : LookControl(CreatedFrom::Code, {}, parent) {
    // From the keyboard, a press moves on as a tap on the right half does.
    KeyPressable::make(this, [this] { step(1); });
}

void PageControl::step(int by) {
    if (m_numberOfPages == 0)
        return;
    // At either end the page is clamped and stays put, yet the signal still goes out, so a
    // listener can't take it as proof of a change.
    setCurrentPage(m_currentPage + by);
    emit touchUpInside();
}

void PageControl::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        step(event->key() == Qt::Key_Left ? -1 : 1);
    else
        LookControl::keyPressEvent(event);
}

void PageControl::setNumberOfPages(int pages) {
    m_numberOfPages = std::max(0, pages);
    // Shrinking from 5 pages to 3 while on page 4 lands on page 2; with no pages the current page
    // is 0.
    if (m_currentPage >= m_numberOfPages)
        m_currentPage = std::max(0, m_numberOfPages - 1);
    updateDots();
}

void PageControl::setCurrentPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages: std::clamp needs its
    // bounds in order.
    m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1));
    updateDots();
}

void PageControl::updateDots() {
    m_rings.clear();
    for (int i = 0; i < m_numberOfPages; ++i)
        m_rings << (i != m_currentPage);
    update();
}

bool PageControl::isRing(int page) const {
    return m_rings.value(page, false);
}

void PageControl::mouseReleaseEvent(QMouseEvent *event) {
    const bool inside = rect().contains(event->position().toPoint());
    LookControl::mouseReleaseEvent(event);
    if (!inside || event->button() != Qt::LeftButton || m_numberOfPages == 0)
        return;
    step(event->position().x() < width() / 2.0 ? -1 : 1);
}

void PageControl::paintEvent(QPaintEvent *event) {
    LookControl::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double total = m_numberOfPages * kDotSpacing;
    // Each dot sits in the middle of a 16-point slot. Three pages in a width of 100 take 48, so
    // the first dot starts at 26 + 4.5 = 30.5.
    double x = (width() - total) / 2 + (kDotSpacing - kDotSize) / 2;
    const double y = (height() - kDotSize) / 2;
    for (int i = 0; i < m_numberOfPages; ++i, x += kDotSpacing) {
        const QRectF dot(x, y, kDotSize, kDotSize);
        if (isRing(i)) {
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(Qt::NoBrush);
            // Drawn half a point inwards, the 1-point line stays within the dot's square and a
            // ring looks as large as a filled dot.
            p.drawEllipse(dot.adjusted(0.5, 0.5, -0.5, -0.5));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(dot);
        }
    }
}
