/*
 * Reads an SVG in one pass and sorts it into two results: text elements become Words with
 * position, size and anchor, and the rest is copied into a drawing without them. Two helpers take
 * the view size and the anchor from an element's attributes. The caller gets an empty picture when
 * parsing fails or no usable size is found.
 */
#include "widgets/TipPicture.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
QSizeF tipPictureViewSize(const QXmlStreamAttributes &attributes) {
    const QStringList box = attributes.value(QLatin1String("viewBox")).toString().simplified().split(' ');
    // Only a space-separated viewBox counts: "0 0 375 667" gives 375 by 667, while "0,0,375,667"
    // stays one part and falls back to width and height.
    if (box.size() == 4)
        return QSizeF(box.at(2).toDouble(), box.at(3).toDouble());
    return QSizeF(attributes.value(QLatin1String("width")).toDouble(),
                  attributes.value(QLatin1String("height")).toDouble());
}

Qt::Alignment tipPictureAnchor(const QXmlStreamAttributes &attributes) {
    const QString anchor = attributes.value(QLatin1String("text-anchor")).toString();
    return anchor == QLatin1String("middle") ? Qt::AlignHCenter
           : anchor == QLatin1String("end")  ? Qt::AlignRight
                                             : Qt::AlignLeft;
}
} // namespace

TipPicture TipPicture::fromSvg(const QByteArray &svg) {
    TipPicture picture;
    QByteArray drawing;
    QXmlStreamReader reader(svg);
    QXmlStreamWriter writer(&drawing);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("svg") && picture.m_viewSize.isEmpty())
            picture.m_viewSize = tipPictureViewSize(reader.attributes());
        if (reader.isStartElement() && reader.name() == QLatin1String("text")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            Words words;
            words.baseline = QPointF(attributes.value(QLatin1String("x")).toDouble(),
                                     attributes.value(QLatin1String("y")).toDouble());
            const qreal size = attributes.value(QLatin1String("font-size")).toDouble();
            // A missing size, or one with a unit such as "14px", reads as 0 and keeps the default
            // 16.
            words.pixelSize = size > 0 ? size : words.pixelSize;
            words.anchor = tipPictureAnchor(attributes);
            // This moves the reader to the closing tag, nested elements included, so the continue
            // below leaves no part of the text in the drawing.
            words.text = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            if (!words.text.isEmpty())
                picture.m_words << words;
            continue;
        }
        if (!reader.isWhitespace())
            writer.writeCurrentToken(reader);
    }
    if (reader.hasError() || picture.m_viewSize.isEmpty())
        return {};
    picture.m_drawing = drawing;
    return picture;
}
