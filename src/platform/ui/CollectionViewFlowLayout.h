#pragma once
#include <QMarginsF>
#include <QSizeF>

// The flow layout's defaults; a CollectionViewDelegate can answer per section or item instead.
// Items fill lines from left to right, lines run top to bottom.
struct CollectionViewFlowLayout {
    QSizeF itemSize{50, 50};
    qreal minimumLineSpacing = 10;      // between lines
    qreal minimumInteritemSpacing = 10; // between items of a line
    QMarginsF sectionInset;
    QSizeF headerReferenceSize; // only the height counts
    QSizeF footerReferenceSize;
};
