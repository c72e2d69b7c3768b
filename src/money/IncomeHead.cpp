/*
 * Builds the income tab's header from frames computed once, then fills it from an Income. Data
 * enters through loadInfo, which writes the three figures and passes the same Income on to
 * startFBAnimation; from there the balance label belongs to the count-up. lastFrameText decides
 * whether there is a count at all: an empty result means the label is cleared instead. The final
 * text comes from the balance string, so the approximate frames from frameText never decide what
 * stays on screen.
 */
#include "money/IncomeHead.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "framework/util/CustomBorder.h"
#include "framework/util/ShownNumber.h"
#include "money/Income.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "widgets/Palette.h"

namespace {
// Shared by every number animation on lbIncome, so that clear() and startFBAnimation() address the
// same count.
const QString kAnimationKey = QStringLiteral("numberLabelAnimation");

QLabel *label(QWidget *parent, const QRect &frame, int pixelSize, const QColor &color) {
    auto *l = new QLabel(parent);
    l->setGeometry(frame);
    // QLabel's default AutoText would render a text that looks like HTML as markup; PlainText
    // shows it letter for letter.
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Palette::css(color)));
    return l;
}

QPushButton *flatButton(QWidget *parent, const QRect &frame, const QString &title, const QString &style) {
    auto *b = new QPushButton(title, parent);
    b->setGeometry(frame);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
}

// A borderless grey text button: `extra` adds its own size and alignment.
QString greyTextButton(const QString &extra) {
    return QStringLiteral("QPushButton { background: transparent; border: none; color: %1; %2 }")
        .arg(Palette::css(Palette::secondaryText), extra);
}
} // namespace

IncomeHead::IncomeHead(QWidget *parent) : QWidget(parent) {
    // All widths derive from the screen, not from the parent, and are not recomputed when the
    // widget is resized later.
    const int w = Screen::width();
    resize(w, kHeight);
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("IncomeHead { background: %1; }").arg(Palette::css(Palette::background)));

    auto *top = new QWidget(this);
    top->setGeometry(0, 0, w, 120);
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::css(Palette::orange)));
    label(top, QRect(15, 16, 200, 18), 13, Qt::white)->setText(QStringLiteral("账户余额(元)"));
    // The label ends at w - 105, which leaves 15 pixels before btnExtract at w - 90.
    lbIncome = label(top, QRect(15, 42, w - 120, 50), 36, Qt::white);
    btnExtract = flatButton(top, QRect(w - 90, 52, 75, 32), QStringLiteral("提现"),
                            "QPushButton { color: white; background: transparent; border: 1px solid white;"
                            " border-radius: 16px; font-size: 15px; }");

    auto *middle = new QWidget(this);
    middle->setGeometry(0, 120, w, 50);
    middle->setAttribute(Qt::WA_StyledBackground);
    middle->setStyleSheet(QStringLiteral("background: white;"));
    btnTotal = flatButton(middle, QRect(0, 0, w / 2, 50), QStringLiteral("累计佣金"),
                          greyTextButton("text-align: left; padding-left: 15px; font-size: 13px;"));
    lbTotal = label(btnTotal, QRect(75, 0, w / 2 - 85, 50), 15, Palette::orange);
    // The figure is a child of btnTotal and lies over it; letting mouse events through makes a tap
    // on the number click the button.
    lbTotal->setAttribute(Qt::WA_TransparentForMouseEvents);
    vLine = new QWidget(middle);
    vLine->setGeometry(w / 2, 10, 0, 30);
    // Taking the remainder instead of w / 2 covers odd widths: at w = 375 the button starts at
    // 188, is 187 wide and ends exactly at 375.
    btnAdd = flatButton(middle, QRect(w / 2 + 1, 0, w - w / 2 - 1, 50), QStringLiteral("+ 添加银行卡"),
                        greyTextButton("font-size: 14px;"));

    label(this, QRect(15, 170, 80, 30), 13, Palette::secondaryText)->setText(QStringLiteral("我的银行卡"));
    lbBankNum = label(this, QRect(90, 170, 120, 30), 13, Palette::mutedText);
    btnBankCard = flatButton(this, QRect(w - 95, 170, 85, 30), QStringLiteral("全部银行卡 >"),
                             greyTextButton("font-size: 13px; text-align: right;"));
    awakeFromNib();
}

// The head comes back without a parent, so the caller must give it one or delete it.
IncomeHead *IncomeHead::instanceIncomeHead() {
    return new IncomeHead;
}

void IncomeHead::awakeFromNib() {
    CustomBorder::addBorder(vLine, 0.5, 0);
}

void IncomeHead::loadInfo(const Income *income) {
    // Amounts and the card count show only when plain; otherwise the field stays empty.
    lbIncome->setText(income ? ShownNumber::amount(QStringLiteral("%1"), income->balance()) : QString());
    lbTotal->setText(income ? ShownNumber::amount(QStringLiteral("%1"), income->totalcom()) : QString());
    lbBankNum->setText(income ? ShownNumber::count(QStringLiteral("(已绑定%1张)"), income->bankcount())
                              : QString());
    startFBAnimation(income);
}

void IncomeHead::clear() {
    // Comes before the labels are emptied, since a count still running under this key would write
    // its next frame over the cleared balance.
    ViewAnimation::animateNumber(lbIncome, kAnimationKey, 0, 0, 0, {});
    lbIncome->clear();
    lbTotal->clear();
    lbBankNum->clear();
}

QString IncomeHead::frameText(double value) {
    // Single precision holds about seven significant digits, so 1234567.89 becomes 1234567.88
    // here. That is good enough for a passing frame only.
    return QString::asprintf("%.2f", double(float(value)));
}

QString IncomeHead::lastFrameText(const QString &balance) {
    if (!ShownNumber::isAmount(balance))
        return {};
    static const QRegularExpression plainDecimal(QStringLiteral("^\\s*([+-]?)(\\d+)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = plainDecimal.match(balance);
    if (!m.hasMatch())
        return {};
    const QString fraction = m.captured(3);
    // More than two places are kept as they are, without rounding: "12.345" stays "12.345".
    if (fraction.size() > 2)
        return balance.trimmed();
    // Works on the digits as text, so no floating-point error gets in: "12" becomes "12.00" and
    // "12.5" becomes "12.50".
    return m.captured(1) + m.captured(2) + QLatin1Char('.') + fraction.leftJustified(2, QLatin1Char('0'));
}

void IncomeHead::startFBAnimation(const Income *income) {
    const QString balance = income ? income->balance() : QString();
    const QString last = lastFrameText(balance);
    if (last.isEmpty()) {
        // Not a plain amount to count to: no count, and nothing shown.
        ViewAnimation::animateNumber(lbIncome, kAnimationKey, 0, 0, 0, {});
        lbIncome->clear();
        return;
    }
    // The frames on the way may be approximate; the last one is the server's amount.
    const double target = balance.trimmed().toDouble();
    QLabel *labelView = lbIncome;
    // The callback outlives this call, so it captures the label pointer and the final text by
    // value.
    ViewAnimation::animateNumber(
        lbIncome, kAnimationKey, 0, target, kCountUpMs,
        [labelView, last](double value, bool isLast) {
            labelView->setText(isLast ? last : frameText(value));
        },
        ViewAnimation::bezierCurve(QPointF(0.73, 0.73), QPointF(0.43, 0.43)));
}
