/*
 * Paints a single line of plain text cut to the label's width with "…", and leaves everything else
 * to QLabel. text() keeps the full value; only the painting is shortened.
 */
#include "widgets/EndElidedLabel.h"

#include <QPainter>
#include <QStyle>

EndElidedLabel::EndElidedLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

bool EndElidedLabel::drawsOneLine() const {
    // Rich text, wrapped text, pixmaps and text with line breaks are not shortened.
    return textFormat() == Qt::PlainText && !wordWrap() && pixmap().isNull() &&
           !text().contains(QLatin1Char('\n'));
}

QRect EndElidedLabel::textArea() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QString EndElidedLabel::shownText() const {
    if (!drawsOneLine())
        return text();
    // Margins wider than the label would make the width negative, so it stops at 0.
    return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, textArea().width()));
}

bool EndElidedLabel::isElided() const {
    // For content that is not one plain line, shownText() returns text() itself, so this is false
    // and QLabel paints.
    return shownText() != text();
}

void EndElidedLabel::paintEvent(QPaintEvent *event) {
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    // The frame and the background as a label draws them, then the text of the width.
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, textArea(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
