/*
 * Qt Test cases for a set of small widgets, checking the styling, geometry and touch feedback they
 * expose through getters. Many expectations hinge on the CreatedFrom argument: widgets built as
 * InterfaceFile arrive decorated, while the same kinds built in code are expected plain. Each test
 * builds its own widgets, so no state passes between them. Some tests also draw a widget through
 * renderArtifact; a few sample pixels of the result, the others only produce the picture.
 */
#include <QTest>

#include "support/TestMain.h"
#include "widgets/CircleView.h"
#include "widgets/DashedFrameView.h"
#include "widgets/DotView.h"
#include "widgets/EzUILabel.h"
#include "widgets/ImageDotSelectView.h"
#include "widgets/ImageSelectView.h"
#include "widgets/LineButton.h"
#include "widgets/MViewButton.h"
#include "widgets/NViewButton.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/R1Lable.h"
#include "widgets/RImageView.h"
#include "widgets/RLabel.h"
#include "widgets/RoundImageView.h"
#include "widgets/RoundView.h"
#include "widgets/TextBackground.h"
#include "widgets/ViewButton.h"
#include "widgets/WidgetRender.h"
#include "widgets/util/UIUtil.h"

namespace {
// The fill is required because a QImage made from a size and format starts with uninitialised
// pixels.
QImage swatch(const QColor &c, const QSize &size = {40, 40}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}
} // namespace

// Each private slot runs as a test of its own, except that a slot ending in _data supplies the
// rows for the slot with the same name before the suffix. Rename such a pair together, or the rows
// are no longer found.
class TestViews : public QObject {
    Q_OBJECT
private slots:
    void ezUILabelDefaults() {
        EzUILabel code;
        QCOMPARE(code.font().pixelSize(), 12);
        QCOMPARE(code.palette().color(QPalette::WindowText), QColor(Qt::white));
        // alignment() is a set of flags, so this checks the vertical bit and leaves the horizontal
        // one open.
        QVERIFY(code.alignment() & Qt::AlignVCenter);
        QVERIFY(code.truncatesTail());
        QVERIFY(!code.isWithStrikeThrough());
        QCOMPARE(code.textFormat(), Qt::PlainText);

        // The interface-file route must not switch on the tail truncation that a label made in
        // code gets.
        EzUILabel described(CreatedFrom::InterfaceFile, QRect(0, 0, 100, 20));
        QVERIFY(described.font().pixelSize() != 12 || !described.truncatesTail());
        QVERIFY(!described.truncatesTail());
    }

    void strikeThroughStartsAtTheLeftEdge() {
        EzUILabel label(QRect(0, 0, 160, 30));
        label.setText("¥128.00");
        // Right alignment moves the text away from the left edge, so a line pixel found at x = 1
        // shows that the line starts at the label's edge and not at the text.
        label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label.setIsWithStrikeThrough(true);
        const QImage shot = renderArtifact(&label, "EzUILabel_strike", Qt::black);
        const int y = 15 * 2; // rendered at twice the size
        QCOMPARE(shot.pixelColor(1, y).red(), 170);
        const double length = label.strikeThroughLength();
        QVERIFY(length > 20 && length < 160);
        // Samples just past the end of the line. A length of 50 ends at image x = 100, and the
        // pixel read is 106, three label units further on, where only the black background may
        // show.
        QCOMPARE(shot.pixelColor(int(length * 2) + 6, y), QColor(Qt::black));
        // Long texts are cut at the tail and the line stops at the label's width.
        label.setText(QString(60, QChar(u'商')));
        // Sixty full-width characters need far more than 160 units, so the expected length is the
        // label's width and not the text's.
        QCOMPARE(label.strikeThroughLength(), 160.0);
    }

    void decoratedLooks() {
        RLabel r(CreatedFrom::InterfaceFile, QRect(0, 0, 80, 24));
        QCOMPARE(r.look().borderColor, QColor(134, 134, 134));
        QCOMPARE(r.look().cornerRadius, 4.0);
        R1Lable capsule(CreatedFrom::InterfaceFile, QRect(0, 0, 80, 24));
        // The height grows from 24 to 40 after construction, yet the radius must stay at 12, half
        // of the first height. A radius that followed the resize would be 20.
        capsule.resize(80, 40);
        QCOMPARE(capsule.look().cornerRadius, 12.0);
        TextBackground tb;
        QCOMPARE(tb.look().borderWidth, 0.5);
        QCOMPARE(tb.look().borderColor, UIUtil::borderColor());
        CircleView circle(CreatedFrom::InterfaceFile, QRect(0, 0, 30, 30));
        QCOMPARE(circle.look().cornerRadius, 15.0);
        QVERIFY(!circle.look().masksToBounds);
        RoundView round(CreatedFrom::InterfaceFile, QRect(0, 0, 40, 40));
        QCOMPARE(round.look().shadowOffset, QPointF(0, 0.5));
        QCOMPARE(round.look().shadowOpacity, 0.5);
        RoundImageView avatar(CreatedFrom::InterfaceFile, QRect(0, 0, 60, 60));
        QCOMPARE(avatar.look().borderWidth, 2.0);
        RImageView ringed(CreatedFrom::InterfaceFile, QRect(0, 0, 60, 60));
        QCOMPARE(ringed.look().borderColor, QColor(255, 162, 135));
        // Made in code they are plain.
        QCOMPARE(RLabel(QRect(0, 0, 80, 24)).look().cornerRadius, 0.0);
        QCOMPARE(RoundImageView(QRect(0, 0, 60, 60)).look().borderWidth, 0.0);

        // The board is the parent of every widget created below and deletes them when it goes out
        // of scope, so the raw pointers need no cleanup.
        QWidget board;
        board.resize(320, 120);
        auto *label = new RLabel(CreatedFrom::InterfaceFile, QRect(10, 10, 80, 24), &board);
        label->setText("佣金");
        label->setAlignment(Qt::AlignCenter);
        auto *pill = new R1Lable(CreatedFrom::InterfaceFile, QRect(100, 10, 80, 24), &board);
        pill->setBackgroundColor(QColor(255, 136, 102));
        pill->setText("热卖");
        pill->setAlignment(Qt::AlignCenter);
        auto *panel = new TextBackground(CreatedFrom::InterfaceFile, QRect(190, 10, 120, 40), &board);
        panel->setBackgroundColor(Qt::white);
        auto *dot = new DotView(CreatedFrom::InterfaceFile, QRect(10, 50, 80, 60), &board);
        Q_UNUSED(dot);
        auto *pic = new RoundImageView(CreatedFrom::InterfaceFile, QRect(100, 50, 60, 60), &board);
        pic->setImage(swatch(QColor(60, 140, 200)));
        auto *rpic = new RImageView(CreatedFrom::InterfaceFile, QRect(170, 50, 60, 60), &board);
        rpic->setImage(swatch(QColor(60, 200, 140)));
        // Overlaps the white panel, which spans x 190 to 310. Later siblings stack above earlier
        // ones, so creating this before the panel would hide it.
        auto *dotCircle = new CircleView(CreatedFrom::InterfaceFile, QRect(240, 12, 36, 36), &board);
        dotCircle->setBackgroundColor(QColor(255, 162, 135));
        auto *caption = new EzUILabel(QRect(280, 10, 40, 40), &board);
        caption->setText("EzUILabel caption");
        caption->setBackgroundColor(Qt::darkGray);
        auto *rv = new RoundView(CreatedFrom::InterfaceFile, QRect(250, 60, 40, 40), &board);
        rv->setBackgroundColor(Qt::white);
        renderArtifact(&board, "decorated_views");
    }

    void dashedFrameKeepsItsFirstSize() {
        DotView dot(CreatedFrom::InterfaceFile, QRect(0, 0, 80, 60));
        auto frames = dot.findChildren<DashedFrameView *>();
        QCOMPARE(frames.size(), 1);
        dot.resize(200, 200);
        // Read before addTo runs, because that call replaces the frame and this list still points
        // to the old one.
        QCOMPARE(frames.first()->size(), QSize(80, 60));
        DashedFrameView::addTo(&dot); // replaces, never stacks
        QCOMPARE(dot.findChildren<DashedFrameView *>().size(), 1);
    }

    // NViewButton tints itself and dims its own pictures (not deeper ones) while touched.
    void viewButtonTouch_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("fromCode");
        QTest::newRow("NViewButton") << "N" << false;
        QTest::newRow("NViewButton in code keeps its colour") << "N" << true;
        QTest::newRow("ViewButton") << "V" << false;
        QTest::newRow("MViewButton") << "M" << false;
    }
    void viewButtonTouch() {
        QFETCH(QString, cls);
        QFETCH(bool, fromCode);
        const CreatedFrom from = fromCode ? CreatedFrom::Code : CreatedFrom::InterfaceFile;
        const QRect frame(0, 0, 100, 80);
        // Any value other than V or M falls through to NViewButton. The branches share that base
        // type, which lets one pointer serve all rows.
        NViewButton *b = cls == "V"   ? new ViewButton(from, frame)
                         : cls == "M" ? new MViewButton(from, frame)
                                      : new NViewButton(from, frame);
        // A failing QCOMPARE returns from the test at once, so the scoped pointer is what frees
        // the button and its children on that path too.
        QScopedPointer<NViewButton> owner(b);
        b->setBackgroundColor(Qt::white);
        auto *pic = new PictureView(QRect(10, 10, 40, 40), b);
        pic->setImage(swatch(Qt::red));
        // A plain widget in between makes the second picture a grandchild of the button, which
        // must keep full alpha during the press.
        auto *holder = new QWidget(b);
        auto *deep = new PictureView(QRect(0, 0, 10, 10), holder);
        b->show();
        if (cls != "N")
            QCOMPARE(b->look().borderColor, Palette::border);

        // Press and release are sent separately so that the touched state can be inspected between
        // them.
        QTest::mousePress(b, Qt::LeftButton);
        QCOMPARE(b->backgroundColor(), UIUtil::highlightColor());
        QCOMPARE(pic->alpha(), 0.5);
        QCOMPARE(deep->alpha(), 1.0);
        // Both N rows would build the same artifact name, so only the interface-file row renders.
        if (!fromCode)
            renderArtifact(b, cls + "ViewButton_touched");
        QTest::mouseRelease(b, Qt::LeftButton);
        QCOMPARE(b->backgroundColor(), QColor(Qt::white));
        QCOMPARE(pic->alpha(), 1.0);
    }

    void imageSelectView() {
        ImageDotSelectView v(CreatedFrom::InterfaceFile, QRect(0, 0, 100, 100));
        v.imageView()->setImage(swatch(QColor(90, 90, 200), {80, 60}));
        QCOMPARE(v.imageView()->geometry(), QRect(0, 0, 100, 100));
        QCOMPARE(v.imageView()->contentMode(), PictureView::ScaleAspectFit);
        QVERIFY(!v.selectedView()->parent());
        v.setSelected(true);
        // Selecting twice must still leave the mark as a single direct child.
        v.setSelected(true);
        QCOMPARE(v.findChildren<PictureView *>(Qt::FindDirectChildrenOnly).count(v.selectedView()), 1);
        // The mark sits in the top right corner: 75 + 25 reaches the full width of 100.
        QCOMPARE(v.selectedView()->geometry(), QRect(75, 0, 25, 25));
        QVERIFY(!v.selectedView()->pixmap().isNull());
        v.show();
        QTest::mousePress(&v, Qt::LeftButton);
        QCOMPARE(v.selectedView()->alpha(), 0.5);
        QCOMPARE(v.imageView()->alpha(), 0.5);
        QTest::mouseRelease(&v, Qt::LeftButton);
        QCOMPARE(v.selectedView()->alpha(), 1.0);
        renderArtifact(&v, "ImageDotSelectView_selected");
        v.setSelected(false);
        // Deselecting again must leave the mark detached, with no parent.
        v.setSelected(false);
        QVERIFY(!v.selectedView()->parent());
        ImageSelectView inCode(QRect(0, 0, 100, 100));
        QVERIFY(inCode.imageView());
        QVERIFY(inCode.findChildren<DashedFrameView *>().isEmpty());
    }

    void lineButton_data() {
        QTest::addColumn<bool>("selectInAction");
        QTest::addColumn<bool>("highlightedAfter");
        QTest::newRow("plain tap") << false << false;
        QTest::newRow("selected by its action") << true << true;
    }
    void lineButton() {
        QFETCH(bool, selectInAction);
        QFETCH(bool, highlightedAfter);
        LineButton b(CreatedFrom::InterfaceFile, QRect(0, 0, 80, 40));
        b.label()->setText("全部");
        QCOMPARE(b.label()->geometry(), QRect(0, 0, 80, 38));
        // The 40 units of height split into 38 for the label and 2 for the underline.
        QCOMPARE(b.line()->geometry(), QRect(0, 38, 80, 2));
        QCOMPARE(b.labelColor(), Palette::secondaryText);
        // The idle underline is transparent rather than missing, so its state is read from the
        // alpha.
        QCOMPARE(b.lineColor().alpha(), 0);
        if (selectInAction)
            connect(&b, &QAbstractButton::clicked, &b, [&] { b.setSelected(true); });
        b.show();
        QTest::mousePress(&b, Qt::LeftButton);
        QCOMPARE(b.labelColor(), QColor(244, 128, 0));
        QCOMPARE(b.lineColor(), QColor(244, 128, 0));
        // The release emits clicked, and the connected lambda runs before this call returns. In
        // the second row the button is therefore already selected when the colours are compared,
        // and the highlight stays.
        QTest::mouseRelease(&b, Qt::LeftButton);
        // Comparing two booleans lets one line check both rows, with the highlight kept or
        // dropped.
        QCOMPARE(b.labelColor() == QColor(244, 128, 0), highlightedAfter);
        QCOMPARE(b.lineColor().alpha() == 255, highlightedAfter);
        if (highlightedAfter) {
            const QImage shot = renderArtifact(&b, "LineButton_selected", Qt::white);
            // At twice the size the underline covers image rows 76 to 79, and x = 80 is the middle
            // of the 160 pixel width.
            QCOMPARE(shot.pixelColor(80, 78), QColor(244, 128, 0)); // the underline
        }
        b.setSelected(false);
        QCOMPARE(b.labelColor(), Palette::secondaryText);
    }
};

// The moc include has to follow the class, because Q_OBJECT is used in a source file and the
// generated code needs the full definition above it.
SF_TEST_MAIN(TestViews)
#include "tst_views.moc"
