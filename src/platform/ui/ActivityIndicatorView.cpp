/*
 * A timer moves m_step through twelve positions and paintEvent() derives each spoke's opacity from
 * it, so the bright spoke travels round, one turn in 960 ms. Starting and stopping switch timer
 * and visibility together.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <QPainter>

ActivityIndicatorView::ActivityIndicatorView(QWidget *parent) : QWidget(parent) {
    resize(20, 20);
    hide();
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ActivityIndicatorView::startAnimating() {
    m_animating = true;
    show();
    m_timer.start();
}

void ActivityIndicatorView::stopAnimating() {
    m_animating = false;
    m_timer.stop();
    hide();
}

void ActivityIndicatorView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const qreal r = qMin(width(), height()) / 2.0;
    for (int i = 0; i < 12; ++i) {
        QColor c = m_color;
        // At step 0 spoke 11 is opaque and spoke 0 has 0.25; at step 1 spoke 0 is the opaque one.
        c.setAlphaF(0.25 + 0.75 * ((12 + i - m_step) % 12) / 11.0);
        p.setPen(QPen(c, r / 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -r * 0.45), QPointF(0, -r * 0.9));
        p.rotate(30);
    }
}
