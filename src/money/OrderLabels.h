#pragma once
#include <QColor>

class QLabel;
class QWidget;

// Plain-text labels of the order rows.
namespace OrderLabels {
QLabel *make(QWidget *parent, int pixelSize, const QColor &colour,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// The label's background, or none for an invalid colour.
void setBackground(QLabel *label, const QColor &colour);
} // namespace OrderLabels
