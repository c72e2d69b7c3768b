#include "money/OrderFilterButton.h"

OrderFilterButton::OrderFilterButton(const QString &title, int tag, QWidget *parent)
    : StyledButton(CreatedFrom::Code, {}, parent), m_tag(tag) {
    setText(title);
    setCheckable(true);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    setBackgroundColor(Qt::white);
    setTitleColor(QColor(102, 102, 102), Normal);
    setTitleColor(QColor(255, 136, 102), Selected);
}
