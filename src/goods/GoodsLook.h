#pragma once
#include <QColor>

class QWidget;

// The look the goods panels and cells share: a view filled with one colour.
namespace GoodsLook {
// Paints the whole of `view` in `colour` behind its children.
void fill(QWidget *view, const QColor &colour);
} // namespace GoodsLook
