#pragma once
#include <QColor>
#include <QList>
#include <QString>

class QLabel;

// Rich text for a label, built only from plain pieces that are escaped here, so a text from the
// server or the user never reads as markup. Ranges count characters of the plain text (UTF-16
// units), a later colour over the same characters wins. Blanks are kept as typed and each "\n"
// breaks the line.
class LabelText {
public:
    LabelText() = default;
    explicit LabelText(const QString &plain) { append(plain); }

    // Adds a piece, in the given colour if any.
    LabelText &append(const QString &piece, const QColor &colour = QColor());
    // Colours `length` characters from `start`; the part outside the text is ignored.
    LabelText &setColor(qsizetype start, qsizetype length, const QColor &colour);
    // Extra space between lines, in points.
    LabelText &setLineSpacing(qreal points);

    QString plainText() const { return m_plain; }
    QString html() const;
    // Shows the text on the label as rich text.
    void applyTo(QLabel *label) const;

private:
    struct Range {
        qsizetype start;
        qsizetype length;
        QColor colour;
    };
    QColor colourAt(qsizetype index) const;

    QString m_plain;
    QList<Range> m_ranges;
    qreal m_lineSpacing = 0;
};
