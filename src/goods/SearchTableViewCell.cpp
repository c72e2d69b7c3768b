/*
 * Shows one line of plain text with a separator drawn by a small widget of its own. That widget
 * keeps the exact fractional frame, since widget geometry holds whole points only, and both its
 * painting and lineFrame read from it.
 */
#include "goods/SearchTableViewCell.h"

#include <QLabel>
#include <QPainter>

#include "platform/ui/Screen.h"
#include "widgets/Looks.h"

namespace {
// 44.5 + 0.5 ends exactly at the cell's initial height of 45.
constexpr qreal kLineY = 44.5;
constexpr qreal kLineHeight = 0.5;

// The half-point line: a widget over the whole points it touches, painting the exact band.
class HalfPointLine : public QWidget {
public:
    explicit HalfPointLine(QWidget *parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QRectF frame;

protected:
    // The frame is in the cell's coordinates, so it is shifted by the widget's position: 44.5 − 44
    // = 0.5, the lower half of the point.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // Below two device pixels a point, half a point is a whole pixel.
        if (devicePixelRatioF() >= 2)
            p.fillRect(frame.translated(-pos()), SearchTableViewCell::lineColor());
        else
            p.fillRect(rect(), SearchTableViewCell::lineColor());
    }
};
} // namespace

SearchTableViewCell::SearchTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableCell(reuseIdentifier, parent) {
    setSeparatorVisible(false);
    m_textLabel = new QLabel(contentView());
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setStyleSheet(Looks::text(Palette::text, 14));
    auto *hairline = new HalfPointLine(this);
    hairline->frame = QRectF(0, kLineY, Screen::width(), kLineHeight);
    // Rounded outwards to y 44, height 1.
    hairline->setGeometry(hairline->frame.toAlignedRect());
    line = hairline;
    resize(Screen::width(), 45);
}

// The cast holds only while line is the widget the constructor made.
QRectF SearchTableViewCell::lineFrame() const {
    return static_cast<const HalfPointLine *>(line)->frame;
}

void SearchTableViewCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    m_textLabel->setGeometry(15, 0, width() - 30, 44);
    line->raise();
}
