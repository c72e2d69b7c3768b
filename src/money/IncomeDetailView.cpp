#include "money/IncomeDetailView.h"

#include <QLabel>

#include "platform/ui/Screen.h"

IncomeDetailView::IncomeDetailView(QWidget *parent) : QWidget(parent) {
    const int w = Screen::width();
    resize(w, 80);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("IncomeDetailView { background: white; }"));
    auto *caption = new QLabel(QStringLiteral("累计收入(元)"), this);
    caption->setGeometry(15, 12, 200, 18);
    caption->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153); font-size: 13px;"));
    totolcomLabel = new QLabel(QStringLiteral("--"), this);
    totolcomLabel->setGeometry(15, 34, w - 30, 34);
    totolcomLabel->setTextFormat(Qt::PlainText);
    totolcomLabel->setStyleSheet(QStringLiteral("color: rgb(255, 136, 102); font-size: 26px;"));
    l = new QWidget(this);
    l->setGeometry(0, 79, w, 1);
    l->setAutoFillBackground(true);
    QPalette line = l->palette();
    line.setColor(QPalette::Window, QColor(221, 221, 221));
    l->setPalette(line);
}

IncomeDetailView *IncomeDetailView::instanceIncomeDetailView() {
    return new IncomeDetailView;
}
