#include "widgets/EndElidedLabel.h"

#include <QPainter>
#include <QStyle>

EndElidedLabel::EndElidedLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QString EndElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, contentsRect().width() - 2 * margin()));
}

void EndElidedLabel::paintEvent(QPaintEvent *event) {
    // The frame and the background as a label draws them, then the text of the width.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
