/*
 * Checks that the control shares its width evenly, reports a choice only when a press changes it,
 * and drops the selection for an index out of range.
 */
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/SegmentedControl.h"
#include "support/TestMain.h"

// The segmented control: set in code without a report, pressed by the user with one.
class TestSegmentedControl : public QObject {
    Q_OBJECT

private slots:
    void segments() {
        SegmentedControl sc({"我的收藏", "浏览记录"});
        sc.resize(160, 29);
        sc.show();
        QCOMPARE(sc.numberOfSegments(), 2);
        QCOMPARE(sc.titleForSegmentAtIndex(1), QString("浏览记录"));
        // -1 means that no segment is selected, which is also how the control starts.
        QCOMPARE(sc.selectedSegmentIndex(), -1);
        // Two segments share 160, so the second begins at 80.
        QCOMPARE(sc.segmentButton(1)->geometry(), QRect(80, 0, 80, 29));
        QSignalSpy changed(&sc, &SegmentedControl::valueChanged);
        sc.setSelectedSegmentIndex(1);
        QCOMPARE(sc.selectedSegmentIndex(), 1);
        QCOMPARE(changed.size(), 0);
        QTest::mouseClick(sc.segmentButton(1), Qt::LeftButton); // already selected
        QCOMPARE(changed.size(), 0);
        QTest::mouseClick(sc.segmentButton(0), Qt::LeftButton);
        QCOMPARE(sc.selectedSegmentIndex(), 0);
        QCOMPARE(changed.size(), 1);
        // The signal carries the index of the newly selected segment.
        QCOMPARE(changed.first().first().toInt(), 0);
        sc.setSelectedSegmentIndex(5); // out of range: none selected
        QCOMPARE(sc.selectedSegmentIndex(), -1);
    }
};

SF_TEST_MAIN(TestSegmentedControl)
#include "tst_segmentedcontrol.moc"
