/*
 * Shows the store's visits as a line graph for a week, a month or a year, with a large figure and
 * a caption below it. A range button leads to changeTime, which rebuilds two parallel lists of
 * values and day labels, the scale and the total; the graph then reads the lists through the data
 * source methods. Touching the graph replaces the total with one day's figures, and releasing it
 * fades the total back in. startA has to be called once to load the week and set the graph's
 * colours.
 */
#include "store/VisitRecordView.h"

#include <QDate>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "framework/util/CustomBorder.h"
#include "framework/util/ShownNumber.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

namespace {
const QColor kBlue(74, 181, 246);

// A day's visits, or none when the text is no whole count: such a day is left out, never
// counted as 0.
std::optional<long> visits(const QString &text) {
    if (!ShownNumber::isCount(text))
        return std::nullopt;
    return text.trimmed().toLong();
}

// A day read as "yyyy-MM-dd" in the device's calendar.
QDate readDay(const QString &date) {
    return QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
}
} // namespace

VisitRecordView::VisitRecordView(QWidget *parent) : QWidget(parent) {
    mainBounds = QRect(QPoint(0, 0), Screen::size());
    const int w = mainBounds.width();
    setGeometry(0, 0, w, kHeight);
    Looks::fill(this, Qt::white);

    vBtn = new QWidget(this);
    vBtn->setGeometry(15, 15, w - 30, 32);
    // The integer division may leave a remainder, which the third button takes: at a width of 320
    // the row is 290 wide, giving 96, 96 and 98.
    const int bw = (w - 30) / 3;
    const char *titles[] = {"最近一周", "最近一月", "最近一年"};
    // Addresses of the members, so that the loop can store each new button in btn1, btn2 or btn3.
    QPushButton **buttons[] = {&btn1, &btn2, &btn3};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(titles[i]), vBtn);
        b->setGeometry(i * bw, 0, i == 2 ? w - 30 - 2 * bw : bw, 32);
        b->setCheckable(true);
        b->setFlat(true);
        b->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: white; border: 0; font-size: 14px; }"
                           "QPushButton:checked { color: white; background: %2; }")
                .arg(Palette::css(Palette::secondaryText), Palette::css(Palette::blue)));
        *buttons[i] = b;
    }
    // The week is the one shown first.
    btn1->setChecked(true);
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(btn1); });
    connect(btn2, &QPushButton::clicked, this, [this] { btn2Click(btn2); });
    connect(btn3, &QPushButton::clicked, this, [this] { btn3Click(btn3); });
    line1 = new QWidget(this);
    line1->setGeometry(0, 62, w, 1);

    const int graphTop = 82, graphHeight = 200;
    myGraph = new LineGraphView(this);
    myGraph->setGeometry(45, graphTop, w - 60, graphHeight);
    // The day labels take a strip at the bottom of the graph, so the middle of the scale is half
    // of the remaining height. Each scale label is 14 high and starts 7 above its level, which
    // centres it there.
    const int plotHeight = graphHeight - LineGraphView::kLabelStripHeight;
    lbMax = PlainLabel::make(this, QRect(0, graphTop - 7, 40, 14), 11, Palette::mutedText,
                             Qt::AlignRight | Qt::AlignVCenter);
    lbMid = PlainLabel::make(this, QRect(0, graphTop + plotHeight / 2 - 7, 40, 14), 11, Palette::mutedText,
                             Qt::AlignRight | Qt::AlignVCenter);
    line2 = new QWidget(this);
    line2->setGeometry(0, graphTop + graphHeight + 10, w, 1);

    labelValues =
        PlainLabel::make(this, QRect(0, graphTop + graphHeight + 22, w, 40), 30, kBlue, Qt::AlignCenter);
    labelDates = PlainLabel::make(this, QRect(0, graphTop + graphHeight + 64, w, 20), 14,
                                  Palette::secondaryText, Qt::AlignCenter);
    // The labels are child widgets, on which window opacity has no effect; the effects provide an
    // opacity that can be animated. setGraphicsEffect hands each effect to its label.
    m_valuesOpacity = new QGraphicsOpacityEffect(labelValues);
    m_valuesOpacity->setOpacity(1);
    labelValues->setGraphicsEffect(m_valuesOpacity);
    m_datesOpacity = new QGraphicsOpacityEffect(labelDates);
    m_datesOpacity->setOpacity(1);
    labelDates->setGraphicsEffect(m_datesOpacity);

    // What the interface file's awakeFromNib does.
    arrBtn = {btn1, btn2, btn3};
    // Both lists are still empty here, so until changeTime runs the graph is told of zero points.
    myGraph->setDelegate(this);
    myGraph->setDataSource(this);
}

VisitRecordView *VisitRecordView::initWithXib() {
    return Nib::load<VisitRecordView>(QStringLiteral("VisitRecordView"));
}

// Loads the week from the record held at this moment, matching the button checked in the
// constructor; it does not move the check mark itself. The colours are set after the reload, so
// update() is needed to paint them.
void VisitRecordView::startA() {
    changeTime(1);
    myGraph->enableTouchReport = true;
    myGraph->colorTop = Qt::transparent;
    myGraph->alphaTop = 0;
    myGraph->colorBottom = kBlue;
    myGraph->alphaBottom = 0.3;
    myGraph->colorLine = kBlue;
    myGraph->alphaLine = 1;
    myGraph->colorXaxisLabel = Qt::black;
    myGraph->widthLine = 1.5;
    myGraph->update();
    showTotal();
}

// Uses the series' own ymax when it is a positive count, else the largest readable day, else 1.
// With ymax "0" and days "3", "8" and "x" the result is 8. It is never below 1, so the graph
// always has a positive maximum.
long VisitRecordView::scaleTop(const VisitSeries *series) {
    if (!series)
        return 1;
    const long ymax = visits(series->ymax()).value_or(0);
    if (ymax > 0)
        return ymax;
    long top = 0;
    for (const Viewdata *point : series->viewdata())
        if (point)
            top = qMax(top, visits(point->count()).value_or(0));
    return top > 0 ? top : 1;
}

void VisitRecordView::changeTime(int code) {
    ArrayOfValues.clear();
    ArrayOfDates.clear();
    const VisitSeries *series = nullptr;
    // The three ranges have different types, so the casts give the conditional one common pointer
    // type. With no record or an unknown code the series stays null: the graph is empty, the scale
    // reads 1 and 0, and the total is "0".
    if (m_visitRecord)
        series = code == 1   ? static_cast<const VisitSeries *>(m_visitRecord->week())
                 : code == 2 ? static_cast<const VisitSeries *>(m_visitRecord->month())
                 : code == 3 ? static_cast<const VisitSeries *>(m_visitRecord->year())
                             : nullptr;
    mArrData = series ? series->viewdata() : QList<Viewdata *>();
    const long top = scaleTop(series);
    lbMax->setText(QString::number(top));
    // Whole-number halving, so a top of 7 shows 3 in the middle.
    lbMid->setText(QString::number(top / 2));
    long total = 0;
    bool whole = true;
    for (const Viewdata *point : mArrData) {
        const std::optional<long> count = point ? visits(point->count()) : std::nullopt;
        // A skipped day goes into neither list, which keeps value and label at the same index.
        // Days "4", "x" and "6" give two points, 4 and 6, and no total.
        if (!count) {
            whole = false;
            continue;
        }
        const QString date = point->date();
        // A week is labelled by weekday, the longer ranges by month and day.
        ArrayOfDates << (code == 1   ? GetTime(date)
                         : code == 2 ? changeDateFormat(date)
                                     : changeDateFormat2(date));
        ArrayOfValues << qreal(*count);
        total += *count;
    }
    // A total without some of its days would tell too few visits: none is shown then.
    m_total = whole ? QString::number(total) : QString();
    labelValues->setText(m_total);
    // The scale and both lists are complete before the reload, so the graph does not mix two
    // ranges.
    myGraph->maxValue = qreal(top);
    myGraph->reloadGraph();
}

// A click toggles a checkable button, so clicking the active one would leave none checked. Setting
// every button from the sender keeps just that one on.
void VisitRecordView::select(QPushButton *sender) {
    for (QPushButton *b : arrBtn)
        b->setChecked(b == sender);
}

void VisitRecordView::btn1Click(QPushButton *sender) {
    select(sender);
    changeTime(1);
}

void VisitRecordView::btn2Click(QPushButton *sender) {
    select(sender);
    changeTime(2);
}

void VisitRecordView::btn3Click(QPushButton *sender) {
    select(sender);
    changeTime(3);
}

void VisitRecordView::addBorder() {
    // Old borders are removed first, so calling this again does not add a second set. btn2 needs
    // none of its own: its edges are the right border of btn1 and the left border of btn3.
    for (QWidget *v : {line1, line2, vBtn, static_cast<QWidget *>(btn1), static_cast<QWidget *>(btn3),
                       static_cast<QWidget *>(myGraph)})
        CustomBorder::removeAllBorder(v);
    CustomBorder::addBottomBorder(line1);
    CustomBorder::addBottomBorder(line2);
    CustomBorder::addBorder(vBtn, 0.5, 2);
    CustomBorder::addRightBorder(btn1);
    CustomBorder::addLeftBorder(btn3);
    CustomBorder::addLeftBorderWithBorderWidth(myGraph, 1.5, Palette::border);
    CustomBorder::addBottomBorderWithBorderWidth(myGraph, 1.5, Palette::border);
}

QString VisitRecordView::GetTime(const QString &date) {
    const QDate day = readDay(date);
    if (!day.isValid())
        return date;
    // Gregorian weekday numbers run from 1 = Sunday; Qt's from 1 = Monday to 7 = Sunday.
    static const char *names[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // The remainder moves Sunday from 7 to 0, the first name, and leaves Monday to Saturday at 1
    // to 6. A text that is no day was returned unchanged above.
    return QString::fromUtf8(names[day.dayOfWeek() % 7]);
}

QString VisitRecordView::changeDateFormat(const QString &date) {
    const QDate day = readDay(date);
    // Leading zeros are dropped: month 03 and day 05 become "3-5". An unreadable day is shown as
    // its own text.
    return day.isValid() ? day.toString(QStringLiteral("M-d")) : date;
}

QString VisitRecordView::changeDateFormat2(const QString &date) {
    return changeDateFormat(date);
}

int VisitRecordView::numberOfPointsInLineGraph(LineGraphView *) {
    return int(ArrayOfValues.size());
}

qreal VisitRecordView::valueForPointAtIndex(LineGraphView *, int index) {
    // value() returns 0 for an index outside the list instead of failing, and the label lookups
    // likewise give an empty text.
    return ArrayOfValues.value(index);
}

QString VisitRecordView::labelOnXAxisForIndex(LineGraphView *, int index) {
    return ArrayOfDates.value(index);
}

void VisitRecordView::didTouchGraphWithClosestIndex(LineGraphView *, int index) {
    // Marks the touch so that a fade still running will not put the total back over this day. Full
    // opacity is restored because that fade may already have dimmed the labels.
    m_touching = true;
    m_valuesOpacity->setOpacity(1);
    m_datesOpacity->setOpacity(1);
    labelValues->setText(QString::number(ArrayOfValues.value(index)));
    labelDates->setText(ArrayOfDates.value(index));
}

void VisitRecordView::didReleaseTouchFromGraphWithClosestIndex(LineGraphView *, int) {
    m_touching = false;
    // The view may be destroyed during the fade, so the callback checks a guarded pointer before
    // using it. The texts are swapped between the 200 ms fade-out and the 500 ms fade-in, while
    // the labels are invisible.
    QPointer<VisitRecordView> self(this);
    ViewAnimation::animate(
        200, {{m_valuesOpacity, "opacity", 0.0}, {m_datesOpacity, "opacity", 0.0}},
        [self] {
            // A new touch during the fade keeps its own texts.
            if (!self || self->m_touching)
                return;
            self->showTotal();
            ViewAnimation::animate(
                500, {{self->m_valuesOpacity, "opacity", 1.0}, {self->m_datesOpacity, "opacity", 1.0}}, {},
                ViewAnimation::EaseOut);
        },
        ViewAnimation::EaseOut);
}

// Restores the total kept by changeTime. When a day could not be read m_total is empty, so the
// caption stands without a figure.
void VisitRecordView::showTotal() {
    labelValues->setText(m_total);
    labelDates->setText(QStringLiteral("总浏览量"));
}
