#pragma once
#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include "platform/ui/LineGraphView.h"
#include "store/VisitRecord.h"

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;

// The visit chart: week, month and year buttons, the line graph of the shown period with its
// scale labels, and under it the period's total, or while the graph is touched the touched
// day's count and label. A day whose count is unreadable is left out of the line.
class VisitRecordView : public QWidget, public LineGraphDataSource, public LineGraphDelegate {
    Q_OBJECT
public:
    static constexpr int kHeight = 380;

    explicit VisitRecordView(QWidget *parent = nullptr);
    static VisitRecordView *initWithXib();

    VisitRecord *visitRecord() const { return m_visitRecord; }
    void setVisitRecord(VisitRecord *record) { m_visitRecord = record; }
    // Shows the week and gives the graph its looks.
    void startA();
    // Shows a period: 1 week, 2 month, 3 year.
    void changeTime(int code);
    void btn1Click(QPushButton *sender);
    void btn2Click(QPushButton *sender);
    void btn3Click(QPushButton *sender);
    // Draws the separator and frame lines again (removing the old ones first).
    void addBorder();

    // The weekday name of a "yyyy-MM-dd" day; the text as given when it is no such day.
    static QString GetTime(const QString &date);
    // "M-d" of a "yyyy-MM-dd" day; the text as given when it is no such day.
    static QString changeDateFormat(const QString &date);
    static QString changeDateFormat2(const QString &date);
    // The scale top of a series: its `ymax`, or when that is 0, missing or not a number the
    // largest count (1 when every count is 0).
    static long scaleTop(const VisitSeries *series);

    // The period's visits, or an empty text when some day's count is unreadable.
    QString total() const { return m_total; }
    QGraphicsOpacityEffect *labelValuesOpacity() const { return m_valuesOpacity; }
    QGraphicsOpacityEffect *labelDatesOpacity() const { return m_datesOpacity; }

    int numberOfPointsInLineGraph(LineGraphView *graph) override;
    qreal valueForPointAtIndex(LineGraphView *graph, int index) override;
    QString labelOnXAxisForIndex(LineGraphView *graph, int index) override;
    int numberOfGapsBetweenLabelsOnLineGraph(LineGraphView *graph) override { return 1; }
    void didTouchGraphWithClosestIndex(LineGraphView *graph, int index) override;
    void didReleaseTouchFromGraphWithClosestIndex(LineGraphView *graph, int index) override;

    LineGraphView *myGraph = nullptr;
    QPushButton *btn1 = nullptr;
    QPushButton *btn2 = nullptr;
    QPushButton *btn3 = nullptr;
    QWidget *vBtn = nullptr;
    QWidget *line1 = nullptr;
    QWidget *line2 = nullptr;
    QLabel *lbMax = nullptr;
    QLabel *lbMid = nullptr;
    QLabel *labelValues = nullptr;
    QLabel *labelDates = nullptr;
    QList<qreal> ArrayOfValues;
    QStringList ArrayOfDates;
    QList<Viewdata *> mArrData;
    QList<QPushButton *> arrBtn;
    QRect mainBounds;

private:
    void select(QPushButton *sender);
    void showTotal();

    QPointer<VisitRecord> m_visitRecord;
    QString m_total;
    bool m_touching = false;
    QGraphicsOpacityEffect *m_valuesOpacity = nullptr;
    QGraphicsOpacityEffect *m_datesOpacity = nullptr;
};
