/*
 * Feeds text with colour ranges and line spacing to LabelText and reads the resulting HTML back
 * through a QTextDocument, so the checks rest on what a rich-text reader sees and not on the
 * markup itself. Plain text, per-character colours and the block format are compared in turn. The
 * last test takes the HTML from a QLabel instead, to cover the way text reaches a real label.
 */
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "support/TestMain.h"
#include "widgets/LabelText.h"

namespace {
// The colour of each character as a rich-text reader sees it ("" where none is set).
QStringList coloursOf(const QTextDocument &doc) {
    QStringList colours;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // The property is asked for first because foreground() on a format without one returns
            // a default brush, whose colour is black: uncoloured text would read as "#000000".
            const QString name = format.hasProperty(QTextFormat::ForegroundBrush)
                                     ? format.foreground().color().name()
                                     : QString();
            // One entry per character, so an index here is an index into the plain text, however
            // the reader split it into fragments. Breaks between blocks add no entry.
            for (int i = 0; i < fragment.length(); ++i)
                colours << name;
        }
    }
    return colours;
}
} // namespace

class TestLabelText : public QObject {
    Q_OBJECT
private slots:
    void colourRangeOverEscapedText_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        // The range 13 to 18 is exactly "￥12.50".
        QTest::newRow("commission line")
            << QString::fromUtf8("分享给您的朋友购买，将赚取￥12.50的佣金！") << 13 << 6;
        QTest::newRow("markup shown literally") << "<b>bold</b> & <i>x</i>" << 0 << 3;
        // Characters 4 to 8 are "5 &am", so the range ends inside what looks like an entity.
        QTest::newRow("entity shown literally") << "&lt;5 &amp; \"q\" 'a'" << 4 << 5;
        QTest::newRow("percent signs") << "%1 %2 %3" << 3 << 2;
        QTest::newRow("blanks kept") << QString::fromUtf8("添        加") << 1 << 8;
        QTest::newRow("range past the end") << "abc" << 1 << 10;
        QTest::newRow("no range") << "abc" << 0 << 0;
    }

    void colourRangeOverEscapedText() {
        QFETCH(QString, plain);
        QFETCH(int, start);
        QFETCH(int, length);
        const LabelText text = LabelText(plain).setColor(start, length, Qt::red);
        QTextDocument doc;
        doc.setHtml(text.html());
        QCOMPARE(doc.toPlainText(), plain);
        const QStringList colours = coloursOf(doc);
        QCOMPARE(colours.size(), plain.size());
        for (int i = 0; i < plain.size(); ++i) {
            // The loop stops at the text's end, so for "abc" with range 1, 10 just "b" and "c" are
            // expected red.
            const bool red = length > 0 && i >= start && i < start + length;
            QCOMPARE(colours.at(i), red ? QString("#ff0000") : QString());
        }
    }

    void piecesAndLaterColoursWin() {
        LabelText text;
        text.append("a<").append("bc", QColor(0, 0, 255)).append("d");
        // Index 2 counts over all pieces: "a<" takes 0 and 1, so "b" turns green while "c" stays
        // blue.
        text.setColor(2, 1, QColor(0, 255, 0));
        QCOMPARE(text.plainText(), QString("a<bcd"));
        QTextDocument doc;
        doc.setHtml(text.html());
        QCOMPARE(doc.toPlainText(), QString("a<bcd"));
        QCOMPARE(coloursOf(doc), (QStringList{"", "", "#00ff00", "#0000ff", ""}));
    }

    void lineSpacingOnEveryLine() {
        const QString plain = QString::fromUtf8("第一行 <rule>\n第二行\n第三行");
        const LabelText text = LabelText(plain).setLineSpacing(5);
        QTextDocument doc;
        doc.setHtml(text.html());
        QCOMPARE(doc.toPlainText(), plain);
        // The newlines must become line breaks inside one block; only then does the format of the
        // first block speak for all three lines.
        QCOMPARE(doc.blockCount(), 1);
        const QTextBlockFormat format = doc.begin().blockFormat();
        QCOMPARE(format.lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
        QCOMPARE(format.lineHeight(), 5.0);
        QCOMPARE(format.topMargin(), 0.0);
    }

    void labelShowsItAsRichText() {
        QLabel label;
        LabelText("<b>x</b>").setColor(0, 1, Qt::red).applyTo(&label);
        QCOMPARE(label.textFormat(), Qt::RichText);
        QTextDocument doc;
        doc.setHtml(label.text());
        QCOMPARE(doc.toPlainText(), QString("<b>x</b>"));
    }
};

SF_TEST_MAIN(TestLabelText)
#include "tst_labeltext.moc"
