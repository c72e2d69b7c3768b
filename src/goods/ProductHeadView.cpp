/*
 * Builds a goods list header whose three buttons share one drop-down. Each button carries a number
 * in its `tag` property; `selectClicked` reads it, has `choicesFor` build the entries and opens a
 * `Pickfold` under the button. The chosen key comes back through the delegate call and goes into
 * `selectKey`. `dropDown` remembers the open list, so the next press closes it instead of opening
 * a second one.
 */
#include "goods/ProductHeadView.h"

#include "goods/AdvarrayArray.h"
#include "goods/CategoryArray.h"
#include "platform/ui/Screen.h"
#include "widgets/DropButton.h"
#include "widgets/NavSearchBar.h"
#include "widgets/Pickfold.h"
#include "widgets/SelectItem.h"

ProductHeadView::ProductHeadView(QWidget *parent) : QWidget(parent) {
    searchBar = NavSearchBar::initWithXib();
    searchBar->setParent(this);
    int tag = 1;
    for (DropButton **b : {&b1, &b2, &b3}) {
        *b = new DropButton(this);
        (*b)->setProperty("tag", tag++);
        // The lambda runs long after the loop, so it captures a copy of the button pointer, not
        // the loop variable.
        DropButton *button = *b;
        connect(button, &DropButton::clicked, this, [this, button] { selectClicked(button); });
    }
    const std::pair<const char *, const char *> sorts[] = {
        {"default", "默认排序"},     {"new", "最新"},           {"hot", "最热"},
        {"commrate", "佣金率"},      {"volume", "销量"},        {"couponrate", "折扣率"},
        {"pricedesc", "价格高至低"}, {"priceasc", "价格低至高"}};
    for (const auto &[key, text] : sorts)
        sortArray << SelectItem::initSelectItem(QString::fromLatin1(key), QString::fromUtf8(text));
    // 84 is the bottom edge of the button row laid out in `resizeEvent`: it starts at 44 and is 40
    // high.
    resize(Screen::width(), 84);
}

ProductHeadView *ProductHeadView::instanceProductHeadView(QWidget *parent) {
    return new ProductHeadView(parent);
}

void ProductHeadView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    searchBar->setGeometry(8, 7, width() - 16, 30);
    // Integer division drops a remainder, so the last button takes what is left: at a width of 320
    // the first two get 106 each and the third 108.
    const int w = width() / 3;
    b1->setGeometry(0, 44, w, 40);
    b2->setGeometry(w, 44, w, 40);
    b3->setGeometry(2 * w, 44, width() - 2 * w, 40);
}

void ProductHeadView::setTitle(const QString &title) {
    b1->setTitle(title);
    b2->setTitle(QStringLiteral("全部电商"));
    b3->setTitle(QStringLiteral("默认排序"));
}

DropItemList ProductHeadView::choicesFor(int tag) const {
    DropItemList choices;
    if (tag == 3) {
        choices = sortArray;
    } else if (tag == 2) {
        // The platform list starts with an empty key, the category list below with "1". Both first
        // entries are offered even while the lists are not set.
        choices << SelectItem::initSelectItem(QString(), QStringLiteral("全部电商"));
        if (advarrayArray)
            for (const Advarray *a : advarrayArray->advarray())
                choices << SelectItem::initSelectItem(a->id(), a->name());
    } else if (tag == 1) {
        choices << SelectItem::initSelectItem(QStringLiteral("1"), QStringLiteral("全部分类"));
        if (categoryArray)
            for (const category *c : categoryArray->category())
                choices << SelectItem::initSelectItem(c->id(), c->name());
    }
    return choices;
}

void ProductHeadView::selectClicked(DropButton *button) {
    dropType = button->property("tag").toInt();
    const DropItemList choices = choicesFor(dropType);
    // A press with a list open ends here even when it came from another button, so changing lists
    // takes two presses.
    if (dropDown) {
        dropDown->hideDropDown();
        dropDown = nullptr;
        return;
    }
    dropDown = Pickfold::initShowDropDown(button, choices);
    if (dropDown)
        dropDown->setDelegate(this);
}

void ProductHeadView::pickfoldDelegateSelect(Pickfold *pickfold) {
    setSelectKey(pickfold->selectKey());
}

void ProductHeadView::pickfoldDelegateCancel(Pickfold *) {
    dropDown = nullptr;
}
