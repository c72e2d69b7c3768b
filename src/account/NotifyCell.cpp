/*
 * Draws one announcement as a title, a date and a thin line at the bottom edge. The constructor
 * builds the views at screen width, resizeEvent() then fits them to the cell's real size, and
 * reloadData() fills the texts, with null standing for an empty cell.
 */
#include "account/NotifyCell.h"

#include <QLabel>

#include "account/Notify.h"
#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

NotifyCell::NotifyCell(QWidget *parent) : TableCell(QStringLiteral("NotifyCell"), parent) {
    const int width = Screen::width();
    lbTitle = new QLabel(contentView());
    lbTitle->setGeometry(15, 10, width - 30, 22);
    QFont title = lbTitle->font();
    title.setPixelSize(15);
    lbTitle->setFont(title);
    lbTitle->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::text)));
    lbDate = new QLabel(contentView());
    lbDate->setGeometry(15, 34, width - 30, 16);
    QFont date = lbDate->font();
    date.setPixelSize(12);
    lbDate->setFont(date);
    lbDate->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::mutedText)));
    // Titles come from data, so plain text keeps Qt from interpreting tags in them as formatting.
    for (QLabel *label : {lbTitle, lbDate})
        label->setTextFormat(Qt::PlainText);
    vLine = Looks::separator(contentView(), QRect(0, int(kHeight) - 1, width, 1));
    // Has to follow the creation of vLine, whose geometry it reads.
    awakeFromNib();
}

void NotifyCell::awakeFromNib() {
    // As thin as a whole point allows, in place and width.
    const QRect g = vLine->geometry();
    vLine->setGeometry(g.x(), g.y(), g.width(), 1);
}

void NotifyCell::reloadData(const Notify *notify) {
    // The date keeps its first ten characters: "2020-01-02 03:04" would show as "2020-01-02".
    lbTitle->setText(notify ? notify->title() : QString());
    // A shorter text is shown as it is.
    lbDate->setText(notify ? notify->createtime().left(10) : QString());
}

void NotifyCell::prepareForReuse() {
    TableCell::prepareForReuse();
    // Clears both texts, so a reused cell does not show the previous announcement until it is
    // filled again.
    reloadData(nullptr);
}

void NotifyCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    lbTitle->setFixedWidth(width() - 30);
    lbDate->setFixedWidth(width() - 30);
    // The line follows the actual height, which may differ from the kHeight used at construction.
    vLine->setGeometry(0, height() - 1, width(), 1);
}
