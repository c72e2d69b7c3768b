/*
 * A checkable button that carries the tag of its filter; which button stays checked is left to the
 * owner, as OrderHeadView does.
 */
#include "money/OrderFilterButton.h"

#include "widgets/Palette.h"

OrderFilterButton::OrderFilterButton(const QString &title, int tag, QWidget *parent)
    : StyledButton(CreatedFrom::Code, {}, parent), m_tag(tag) {
    setText(title);
    setCheckable(true);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    setBackgroundColor(Qt::white);
    setTitleColor(Palette::secondaryText, Normal);
    setTitleColor(Palette::orange, Selected);
}
