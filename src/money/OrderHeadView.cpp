/*
 * Shows the two commission figures and turns taps on four filter buttons into the `status`
 * property, which the orders screen observes. The constructor builds the widgets, awakeFromNib()
 * gives the buttons their borders and the first choice, and from then on m_chosen records which
 * one is marked. A tap goes through btnClick() and the property's setter. showStatus() moves the
 * mark and the value without the setter, so the screen can put a filter back without starting
 * another query.
 */
#include "money/OrderHeadView.h"

#include <QLabel>

#include "money/OrderFilterButton.h"
#include "platform/ui/Nib.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

namespace {
QLabel *makeLabel(QWidget *parent, int pixelSize, const QColor &colour, const QString &text = {}) {
    QLabel *label = PlainLabel::make(parent, pixelSize, colour, Qt::AlignCenter);
    label->setText(text);
    return label;
}
} // namespace

OrderHeadView::OrderHeadView(QWidget *parent) : QWidget(parent) {
    Looks::fill(this, Qt::white);
    m_yestodayTitle = makeLabel(this, 12, Palette::mutedText, QStringLiteral("昨日佣金"));
    m_totalTitle = makeLabel(this, 12, Palette::mutedText, QStringLiteral("累计佣金"));
    m_yestodaycomLable = makeLabel(this, 18, Palette::orange);
    m_totolcomLabel = makeLabel(this, 18, Palette::orange);
    m_vLine = new QWidget(this);
    m_btn1 = new OrderFilterButton(QStringLiteral("全部"), 0, this);
    m_btn2 = new OrderFilterButton(QStringLiteral("有效"), 1, this);
    // The tags are status codes, not positions: the third button carries 3 and the fourth 2, so
    // code that looks for a button goes by its tag.
    m_btn3 = new OrderFilterButton(QStringLiteral("无效"), 3, this);
    m_btn4 = new OrderFilterButton(QStringLiteral("待确认"), 2, this);
    for (OrderFilterButton *b : {m_btn1, m_btn2, m_btn3, m_btn4})
        connect(b, &QPushButton::clicked, this, [this, b] { btnClick(b); });
    resize(320, kHeight);
}

OrderHeadView *OrderHeadView::instanceOrderHeadView() {
    return Nib::load<OrderHeadView>(QStringLiteral("OrderHeadView"));
}

void OrderHeadView::awakeFromNib() {
    for (OrderFilterButton *b : {m_btn1, m_btn2, m_btn3, m_btn4}) {
        b->look().borderWidth = 0.5;
        b->look().borderColor = Palette::border;
        b->look().cornerRadius = 0;
        b->update();
    }
    // Only the two outer buttons get rounded corners. update() merely schedules a paint, so values
    // set after the loop are still in time for it.
    m_btn1->look().cornerRadius = 2;
    m_btn4->look().cornerRadius = 2;
    // The divider is a hairline: its 0.5 border is all there is of it.
    Looks::fill(m_vLine, Palette::border);
    m_chosen = m_btn1;
    for (OrderFilterButton *b : {m_btn1, m_btn2, m_btn3, m_btn4})
        b->setChecked(b == m_chosen);
    setStatus(QString());
}

void OrderHeadView::btnClick(OrderFilterButton *button) {
    if (!button)
        return;
    // Stays null for an unknown tag; the earlier choice is then marked again and `status` is left
    // alone.
    OrderFilterButton *chosen = nullptr;
    switch (button->tag()) {
    case 0:
        chosen = m_btn1;
        break;
    case 1:
        chosen = m_btn2;
        break;
    case 3:
        chosen = m_btn3;
        break;
    case 2:
        chosen = m_btn4;
        break;
    default:
        break;
    }
    // A tap toggles a checkable button by itself, so the marks are set again either way.
    if (chosen)
        m_chosen = chosen;
    for (OrderFilterButton *b : {m_btn1, m_btn2, m_btn3, m_btn4})
        b->setChecked(b == m_chosen);
    // Tag 2 gives "2", while tag 0 gives a null text, which stands for all orders.
    if (chosen)
        setStatus(button->tag() == 0 ? QString() : QString::number(button->tag()));
}

void OrderHeadView::showStatus(const QString &status) {
    // Qt compares a null and an empty text as equal, so either one marks the button with tag 0.
    for (OrderFilterButton *b : {m_btn1, m_btn2, m_btn3, m_btn4})
        if ((b->tag() == 0 ? QString() : QString::number(b->tag())) == status)
            m_chosen = b;
    for (OrderFilterButton *b : {m_btn1, m_btn2, m_btn3, m_btn4})
        b->setChecked(b == m_chosen);
    // Written to the member directly: going through setStatus() would report the change, and the
    // screen answers that with a new query. An empty text is stored as a null one, the form
    // btnClick() uses for all orders.
    m_status = status.isEmpty() ? QString() : status;
}

void OrderHeadView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int half = w / 2;
    m_yestodayTitle->setGeometry(0, 12, half, 16);
    m_yestodaycomLable->setGeometry(0, 32, half, 24);
    m_totalTitle->setGeometry(half, 12, w - half, 16);
    m_totolcomLabel->setGeometry(half, 32, w - half, 24);
    m_vLine->setGeometry(half, 16, 1, 36);
    const int margin = 10;
    // The division rounds down and the last button takes the rest: at a width of 375 the first
    // three are 355 / 4 = 88 wide and the fourth is 355 - 264 = 91, so the row still ends at the
    // margin.
    const int bw = (w - 2 * margin) / 4;
    const int top = 68;
    m_btn1->setGeometry(margin, top, bw, 30);
    m_btn2->setGeometry(margin + bw, top, bw, 30);
    m_btn3->setGeometry(margin + 2 * bw, top, bw, 30);
    m_btn4->setGeometry(margin + 3 * bw, top, w - 2 * margin - 3 * bw, 30);
}
