/*
 * Builds coloured label text as a plain string plus a list of colour ranges, and turns both into
 * rich text only when html is called. Ranges may overlap; the one added last wins.
 */
#include "widgets/LabelText.h"

#include <QLabel>

namespace {
QString cssColour(const QColor &c) {
    // Opaque colours use the short hex form; red with alpha 128 becomes rgba(255,0,0,0.502).
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alphaF(), 0, 'f', 3);
}

// One run of plain text, escaped, with its line breaks as markup.
QString escapedRun(const QString &run) {
    // Escaping comes first, or the break tags themselves would be escaped and show as text.
    QString out = run.toHtmlEscaped();
    out.replace(u'\n', QStringLiteral("<br/>"));
    return out;
}
} // namespace

LabelText &LabelText::append(const QString &piece, const QColor &colour) {
    const qsizetype start = m_plain.size();
    m_plain += piece;
    if (colour.isValid())
        m_ranges.append({start, piece.size(), colour});
    return *this;
}

LabelText &LabelText::setColor(qsizetype start, qsizetype length, const QColor &colour) {
    if (colour.isValid() && length > 0)
        m_ranges.append({start, length, colour});
    return *this;
}

LabelText &LabelText::setLineSpacing(qreal points) {
    m_lineSpacing = qMax<qreal>(0, points);
    return *this;
}

QColor LabelText::colourAt(qsizetype index) const {
    // Searches backwards so later ranges win. Subtracting start, once index is known to reach it,
    // avoids overflow in start plus length.
    for (auto it = m_ranges.crbegin(); it != m_ranges.crend(); ++it)
        if (index >= it->start && index - it->start < it->length)
            return it->colour;
    return {};
}

QString LabelText::html() const {
    QString style = QStringLiteral("margin:0px; white-space:pre-wrap;");
    if (m_lineSpacing > 0)
        style += QStringLiteral(" line-height:%1px; -qt-line-height-type:line-distance;").arg(m_lineSpacing);
    QString body;
    qsizetype runStart = 0;
    QColor runColour = colourAt(0);
    // Emits the text from runStart up to but not including end. With "abcdef" all red and then two
    // characters from 2 set blue, the runs are "ab", "cd" and "ef". Empty text yields an empty
    // paragraph.
    const auto closeRun = [&](qsizetype end) {
        if (end <= runStart)
            return;
        const QString text = escapedRun(m_plain.mid(runStart, end - runStart));
        if (runColour.isValid())
            body += QStringLiteral("<span style=\"color:%1;\">%2</span>").arg(cssColour(runColour), text);
        else
            body += text;
    };
    for (qsizetype i = 1; i < m_plain.size(); ++i) {
        const QColor c = colourAt(i);
        if (c != runColour) {
            closeRun(i);
            runStart = i;
            runColour = c;
        }
    }
    closeRun(m_plain.size());
    return QStringLiteral("<p style=\"%1\">%2</p>").arg(style, body);
}

// The label gets the text as it is now; later changes here need another call.
void LabelText::applyTo(QLabel *label) const {
    label->setTextFormat(Qt::RichText);
    label->setText(html());
}
