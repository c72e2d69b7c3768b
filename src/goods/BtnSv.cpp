/*
 * Styles a flat button whose text colour follows a dynamic property matched by its style sheet.
 */
#include "goods/BtnSv.h"

#include "widgets/Palette.h"

#include <QStyle>

namespace {
const QString kLook = QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }"
                                     "QPushButton[selected=\"true\"] { color: %2; }")
                          .arg(Palette::css(Palette::text), Palette::css(Palette::orange));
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
    // Changing a dynamic property does not re-evaluate style sheet selectors; unpolishing and
    // polishing again makes the [selected="true"] rule take effect or lapse.
    style()->unpolish(this);
    style()->polish(this);
}

void BtnSv::setTitleFontSize(int pixelSize) {
    QFont f = font();
    f.setPixelSize(pixelSize);
    setFont(f);
}
