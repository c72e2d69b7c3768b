/*
 * Lays out four icon buttons in one row and reports clicks as numeric codes. Each button is wired
 * to its own slot, and every slot goes through tell(), which drops the click when no delegate is
 * set.
 */
#include "goods/Cell2.h"

#include <QToolButton>

#include "goods/Cell2Delegate.h"
#include "platform/ui/Image.h"
#include "widgets/Palette.h"

Cell2::Cell2(QWidget *parent) : CollectionCell(QStringLiteral("Cell2"), parent) {
    contentView()->setStyleSheet(QStringLiteral("background: white;"));
    const QStringList titles{QStringLiteral("淘宝精选"), QStringLiteral("商品库"), QStringLiteral("访客统计"),
                             QStringLiteral("分享记录")};
    // Titles, member pointers and slots are matched by position, so reordering one list means
    // reordering the others; the icon number is the index plus one.
    QToolButton **fields[] = {&btn1, &btn2, &btn3, &btn4};
    void (Cell2::*clicks[])() = {&Cell2::btn1Click, &Cell2::btn2Click, &Cell2::btn3Click, &Cell2::btn4Click};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(contentView());
        b->setText(titles.at(i));
        b->setIcon(Image::imageNamed(QStringLiteral("home_entry%1.png").arg(i + 1)));
        b->setIconSize({40, 40});
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 12px; border: none; }")
                             .arg(Palette::css(Palette::text)));
        connect(b, &QToolButton::clicked, this, clicks[i]);
        *fields[i] = b;
    }
}

void Cell2::btn1Click() {
    tell(1111);
}
void Cell2::btn2Click() {
    tell(2222);
}
void Cell2::btn3Click() {
    tell(3333);
}
void Cell2::btn4Click() {
    tell(4444);
}

void Cell2::tell(int value) {
    if (delegate)
        delegate->pushVC(value);
}

void Cell2::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    // Integer division can leave up to 3 px over, which the last button absorbs: at width 375,
    // three buttons get 93 and the fourth 96.
    const int w = width() / 4;
    const QList<QToolButton *> all = buttons();
    for (int i = 0; i < 4; ++i)
        all.at(i)->setGeometry(i * w, 6, i == 3 ? width() - 3 * w : w, height() - 12);
}
