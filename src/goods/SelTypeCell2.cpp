#include "goods/SelTypeCell2.h"

#include <QLabel>

#include "goods/Advarray.h"
#include "goods/category.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

SelTypeCell2::SelTypeCell2(QWidget *parent) : CollectionCell(QStringLiteral("SelTypeCell2"), parent) {
    lbTitle = new QLabel(contentView());
    lbTitle->setTextFormat(Qt::PlainText);
    lbTitle->setAlignment(Qt::AlignCenter);
    imgSel = new QLabel(contentView());
    imgSel->setScaledContents(true);
    awakeFromNib();
}

void SelTypeCell2::awakeFromNib() {
    setGeometry(0, 0, (Screen::width() - 2) / 3, 44);
    imgSel->setPixmap(Image::imageNamed("img_sel.png"));
    lbTitle->setStyleSheet(
        "QLabel { border: 0.5px solid rgb(220,220,220); font-size: 13px; color: rgb(153,153,153); }");
}

void SelTypeCell2::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    lbTitle->setGeometry(5, 5, width() - 10, height() - 10);
    imgSel->setGeometry(5, 5, width() - 10, height() - 10);
}

void SelTypeCell2::reloadNewData(const QObject *entry) {
    const auto *c = qobject_cast<const category *>(entry);
    const auto *a = qobject_cast<const Advarray *>(entry);
    lbTitle->setText(c ? c->name() : a ? a->name() : QString());
    const QColor text = c && c->hot() ? QColor(255, 136, 102) : QColor(153, 153, 153);
    lbTitle->setStyleSheet(QStringLiteral("QLabel { border: 0.5px solid rgb(220,220,220); font-size: 13px; "
                                          "color: rgb(%1,%2,%3); }")
                               .arg(text.red())
                               .arg(text.green())
                               .arg(text.blue()));
    imgSel->setVisible(c ? c->isSel() : a ? a->isSel() : false);
}
