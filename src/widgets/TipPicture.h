#pragma once
#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// A tip's picture split in two: its drawing (the dimming, the frames and arrows) and its words,
// which the tip lays on shades of its own so that no text of the page runs through them.
// A picture that is no drawing with words (a bitmap) has no words and no drawing here.
class TipPicture {
public:
    struct Words {
        QString text;
        QPointF baseline; // in the drawing's own units
        qreal pixelSize = 16;
        Qt::Alignment anchor = Qt::AlignLeft; // left, centre or right of the baseline point
    };

    static TipPicture fromSvg(const QByteArray &svg);

    bool isValid() const { return !m_drawing.isEmpty(); }
    // The picture without its words.
    QByteArray drawing() const { return m_drawing; }
    QSizeF viewSize() const { return m_viewSize; }
    QList<Words> words() const { return m_words; }

private:
    QByteArray m_drawing;
    QSizeF m_viewSize;
    QList<Words> m_words;
};
