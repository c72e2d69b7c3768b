#pragma once
#include <QColor>
#include <QRect>

class QLabel;
class QWidget;

// The small plain-text labels of rows and panels: a pixel size, a text colour, no background.
// Texts from the server or the user never read as markup here. An invalid colour keeps the
// palette's text colour. A one-line text too wide for the label ends in "…".
class PlainLabel {
public:
    static QLabel *make(QWidget *parent, int pixelSize, const QColor &colour,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static QLabel *make(QWidget *parent, const QRect &frame, int pixelSize, const QColor &colour,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // The label's background, or none for an invalid colour.
    static void setBackground(QLabel *label, const QColor &colour);
};
