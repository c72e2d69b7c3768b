/*
 * Runs a row of sort buttons in which a tap, or a code set from outside, marks one and unmarks the
 * others. Each button carries its state in dynamic properties: its tag, its titles and whether it
 * is selected. A tap goes through btnClick, which updates sortfield and the marks before calling
 * the virtual report; showSort and reloadNewData change the display without reporting. Subclasses
 * change the target, the layout and the look without a sort by overriding the virtual methods.
 */
#include "goods/SelSortfieldCell.h"

#include <QPushButton>
#include <QStyle>

#include "goods/Banner.h"
#include "goods/SelSortfieldDelegate.h"
#include "widgets/Palette.h"

namespace {
const QString kSortfieldLook = QStringLiteral("QPushButton { background: white; color: %1; font-size: 13px; "
                                              "border: 0.5px solid %2; }"
                                              "QPushButton[selected=\"true\"] { color: %3; }")
                                   .arg(Palette::css(Palette::secondaryText), Palette::css(Palette::hairline),
                                        Palette::css(Palette::orange));
}

SelSortfieldCell::SelSortfieldCell(QWidget *parent)
    : CollectionCell(QStringLiteral("SelSortfieldCell"), parent) {
    selBtn2 = makeButton(QStringLiteral("最新"), 30001);
    selBtn3 = makeButton(QStringLiteral("价格"), 30002);
    selBtn4 = makeButton(QStringLiteral("销量"), 30004);
    selBtn5 = makeButton(QStringLiteral("佣金比例"), 30005);
    selBtn3->setProperty("selectedTitle", QStringLiteral("价格↑"));
    resize(320, 40);
    // Needs the four buttons made, and fills arrBtn, by whose size layoutButtons divides.
    awakeFromNib();
}

SelSortfieldCell *SelSortfieldCell::instanceSelSortfieldView(QWidget *parent) {
    return new SelSortfieldCell(parent);
}

QPushButton *SelSortfieldCell::makeButton(const QString &title, int tag) {
    auto *b = new QPushButton(title, contentView());
    b->setFlat(true);
    b->setProperty("tag", tag);
    // Kept so that setSelected can restore it after showing a selected title.
    b->setProperty("normalTitle", title);
    b->setStyleSheet(kSortfieldLook);
    connect(b, &QPushButton::clicked, this, [this, b] { btnClick(b); });
    return b;
}

void SelSortfieldCell::awakeFromNib() {
    arrBtn = {selBtn2, selBtn3, selBtn4, selBtn5};
    for (QPushButton *b : arrBtn)
        addBottomBorder(b);
}

// The look sets the 0.5-point border in 240, 240, 240.
void SelSortfieldCell::addBottomBorder(QPushButton *button) {
    button->setProperty("framed", true);
}

int SelSortfieldCell::tagOf(const QPushButton *button) {
    return button ? button->property("tag").toInt() : 0;
}
bool SelSortfieldCell::isSelected(const QPushButton *button) {
    return button && button->property("selected").toBool();
}

void SelSortfieldCell::setSelected(QPushButton *button, bool selected) {
    button->setProperty("selected", selected);
    // Of the bar's buttons only the price one has a selected title; the others keep their normal
    // one.
    const QString chosen = button->property("selectedTitle").toString();
    button->setText(selected && !chosen.isEmpty() ? chosen : button->property("normalTitle").toString());
    // A style sheet rule on a property is not re-evaluated when the property changes; polishing
    // again applies the new colour.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void SelSortfieldCell::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    layoutButtons();
}

void SelSortfieldCell::layoutButtons() {
    // The last button takes the rounding rest: width 322 gives 80, 80, 80 and 82.
    const int w = width() / int(arrBtn.size());
    for (int i = 0; i < arrBtn.size(); ++i)
        arrBtn.at(i)->setGeometry(i * w, 0, i + 1 == arrBtn.size() ? width() - i * w : w, height());
}

// Price taps in a row go from tag 30002 unselected to "priceasc" (reports 2), then to tag 30003
// and "pricedesc" (reports 3), then back to 30002 and "priceasc".
void SelSortfieldCell::btnClick(QPushButton *button) {
    QString code;
    switch (tagOf(button)) {
    case 30002:
        if (isSelected(button)) {
            button->setProperty("selectedTitle", QStringLiteral("价格↓"));
            button->setProperty("tag", 30003);
            code = "pricedesc";
        } else {
            button->setProperty("selectedTitle", QStringLiteral("价格↑"));
            code = "priceasc";
        }
        break;
    // Reached even when price is not selected, as choosing another button leaves the tag at 30003;
    // so coming back to price starts ascending again.
    case 30003:
        button->setProperty("selectedTitle", QStringLiteral("价格↑"));
        button->setProperty("tag", 30002);
        code = "priceasc";
        break;
    case 30001:
        code = "new";
        break;
    case 30004:
        code = "volume";
        break;
    case 30005:
        code = "commrate";
        break;
    default:
        break;
    }
    // A button with an unknown tag leaves the remembered code alone, yet is still marked and
    // reported.
    if (!code.isEmpty())
        sortfield = code;
    for (QPushButton *b : arrBtn)
        setSelected(b, false);
    // Comes after the switch because it reads the selected title set there; report likewise needs
    // the new tag.
    setSelected(button, true);
    report(tagOf(button) - 30000);
}

void SelSortfieldCell::report(int code) {
    if (delegate)
        delegate->selSortfieldCell(code);
}

// Both price directions share one button; an unknown code, such as "default", gives null.
QPushButton *SelSortfieldCell::buttonForCode(const QString &code) const {
    if (code == "new")
        return selBtn2;
    if (code == "priceasc" || code == "pricedesc")
        return selBtn3;
    if (code == "volume")
        return selBtn4;
    if (code == "commrate")
        return selBtn5;
    return nullptr;
}

void SelSortfieldCell::showSortIn(QWidget *root, const QString &code) {
    if (!root)
        return;
    // The search covers descendants at any depth, subclasses of the bar included, but not root
    // itself.
    for (SelSortfieldCell *bar : root->findChildren<SelSortfieldCell *>()) {
        if (code.isEmpty() || !bar->buttonForCode(code)) {
            // No button names it: the bar shows as it does before any choice.
            bar->sortfield.clear();
            for (QPushButton *b : bar->arrBtn)
                bar->setSelected(b, false);
            // With sortfield just cleared and no banner, this ends in showWithoutSort.
            bar->reloadNewData(nullptr);
        } else {
            bar->showSort(code);
        }
    }
}

void SelSortfieldCell::showSort(const QString &code) {
    QPushButton *button = buttonForCode(code);
    // An unknown code changes nothing, neither marks nor sortfield.
    if (!button)
        return;
    if (button == selBtn3) {
        const bool descending = code == QLatin1String("pricedesc");
        // The tag has to match the shown direction, since the next tap starts from it: after
        // "pricedesc" it gives "priceasc".
        button->setProperty("tag", descending ? 30003 : 30002);
        button->setProperty("selectedTitle", descending ? QStringLiteral("价格↓") : QStringLiteral("价格↑"));
    }
    sortfield = code;
    for (QPushButton *b : arrBtn)
        setSelected(b, false);
    setSelected(button, true);
}

void SelSortfieldCell::reloadNewData(const Banner *from) {
    // A remembered code wins over the banner's. This only adds a mark and clears none.
    if (!sortfield.isEmpty()) {
        if (QPushButton *b = buttonForCode(sortfield))
            setSelected(b, true);
        return;
    }
    // A banner whose sort no button has marks nothing and is not remembered.
    if (from) {
        if (QPushButton *b = buttonForCode(from->sortfield())) {
            setSelected(b, true);
            sortfield = from->sortfield();
        }
        return;
    }
    showWithoutSort();
}
