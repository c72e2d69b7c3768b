#include "goods/BtnSv.h"

#include <QStyle>

namespace {
const char *const kLook = "QPushButton { border: none; background: transparent; color: rgb(51,51,51); }"
                          "QPushButton[selected=\"true\"] { color: rgb(255,136,102); }";
}

BtnSv::BtnSv(QWidget *parent) : QPushButton(parent) {
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(kLook);
    setTitleFontSize(14);
}

void BtnSv::setSelected(bool selected) {
    m_selected = selected;
    setProperty("selected", selected);
    style()->unpolish(this);
    style()->polish(this);
}

void BtnSv::setTitleFontSize(int pixelSize) {
    QFont f = font();
    f.setPixelSize(pixelSize);
    setFont(f);
}
