/*
 * Checks the fixed layout of ShareButton and its look while pressed.
 */
#include <QLabel>
#include <QTest>

#include "services/ShareButton.h"
#include "support/TestMain.h"
#include "widgets/util/UIUtil.h"

class TestShareButton : public QObject {
    Q_OBJECT
private slots:
    // The 50 wide picture at x 5 leaves a margin of 5 on each side of the 60 wide caption. The
    // caption ends at 58 + 12 = 70, the height the next case gives the button.
    void layout() {
        ShareButton button;
        button.setPicture("share_qq.png", "QQ");
        QCOMPARE(button.imageView()->geometry(), QRect(5, 4, 50, 50));
        QCOMPARE(button.label()->geometry(), QRect(0, 58, 60, 12));
        QCOMPARE(button.label()->text(), QString("QQ"));
        QCOMPARE(button.label()->font().pixelSize(), 12);
        QCOMPARE(button.label()->alignment(), Qt::AlignCenter);
        QCOMPARE(button.backgroundColor().alpha(), 0);
    }

    // Press and release are sent separately so that the pressed look can be checked in between.
    // Letting go inside the button must restore both colour and opacity and count as one click.
    void touchGreysAndFadesUntilLetGo() {
        ShareButton button;
        button.resize(60, 70);
        button.show();
        int clicks = 0;
        connect(&button, &QAbstractButton::clicked, this, [&] { ++clicks; });
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(button.backgroundColor(), UIUtil::highlightColor());
        QCOMPARE(button.alpha(), 0.5);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(button.backgroundColor().alpha(), 0);
        QCOMPARE(button.alpha(), 1.0);
        QCOMPARE(clicks, 1);
    }
};

SF_TEST_MAIN(TestShareButton)
#include "tst_share_button.moc"
