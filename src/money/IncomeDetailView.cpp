/*
 * Builds the fixed 80-high header with a caption, the total and a bottom line. The total reads
 * "--" until the owner writes a figure into the public label.
 */
#include "money/IncomeDetailView.h"

#include <QLabel>

#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

IncomeDetailView::IncomeDetailView(QWidget *parent) : QWidget(parent) {
    const int w = Screen::width();
    resize(w, 80);
    // A plain QWidget subclass doesn't paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("IncomeDetailView { background: white; }"));
    auto *caption = new QLabel(QStringLiteral("累计收入(元)"), this);
    caption->setGeometry(15, 12, 200, 18);
    caption->setStyleSheet(Looks::text(Palette::mutedText, 13));
    totolcomLabel = new QLabel(QStringLiteral("--"), this);
    totolcomLabel->setGeometry(15, 34, w - 30, 34);
    totolcomLabel->setTextFormat(Qt::PlainText);
    totolcomLabel->setStyleSheet(Looks::text(Palette::orange, 26));
    // Row 79, one high, is the last of the 80.
    l = Looks::separator(this, QRect(0, 79, w, 1));
}

IncomeDetailView *IncomeDetailView::instanceIncomeDetailView() {
    return new IncomeDetailView;
}
