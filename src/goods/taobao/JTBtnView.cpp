/*
 * Builds a dark translucent bar of three buttons and turns each click into one call on the
 * delegate, or into nothing while no delegate is set. Showing the bar takes the keys and announces
 * it to assistive tools, and hiding it gives the keys back. The callback handed to the key holder
 * runs the same method as the cancel button, so both ways out act alike.
 */
#include "goods/taobao/JTBtnView.h"

#include <QPushButton>

#include "goods/taobao/JTBtnViewDelegate.h"
#include "platform/ui/OverlayAccessible.h"
#include "platform/ui/OverlayKeys.h"
#include "widgets/Palette.h"

namespace {
QPushButton *barButton(QWidget *parent, const QString &title, const QColor &ground) {
    auto *b = new QPushButton(title, parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 14px; border: none;"
                                    " background: %1; border-radius: 2px; }")
                         .arg(Palette::css(ground)));
    return b;
}
} // namespace

JTBtnView::JTBtnView(QWidget *parent) : QWidget(parent) {
    // A QWidget subclass paints its style sheet background only with this attribute; without it
    // the dark ground would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("JTBtnView { background: rgba(0,0,0,180); }"));
    btnCancel = barButton(this, QStringLiteral("取消"), Palette::mutedText);
    btnRestar = barButton(this, QStringLiteral("重置"), QColor(102, 153, 204));
    btnSave = barButton(this, QStringLiteral("保存"), Palette::price);
    connect(btnCancel, &QPushButton::clicked, this, &JTBtnView::btnCancelClick);
    connect(btnRestar, &QPushButton::clicked, this, &JTBtnView::btnRestartClick);
    connect(btnSave, &QPushButton::clicked, this, &JTBtnView::btnSaveClick);
    awakeFromNib();
    OverlayAccessible::expose(this, QAccessible::Dialog, QStringLiteral("截图"));
    m_keys = new OverlayKeys(this, [this] { btnCancelClick(); });
}

JTBtnView *JTBtnView::initWithXib(QWidget *parent) {
    return new JTBtnView(parent);
}

// Corner radius 2 on the three buttons (their look above).
void JTBtnView::awakeFromNib() {
    resize(320, 44);
}

void JTBtnView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Two margins and two gaps of 10 take 40. At width 320 each button gets 280 / 3 = 93, rounded
    // down, and they start at 10, 113 and 216.
    const int w = (width() - 40) / 3;
    btnCancel->setGeometry(10, 7, w, height() - 14);
    btnRestar->setGeometry(20 + w, 7, w, height() - 14);
    btnSave->setGeometry(30 + 2 * w, 7, w, height() - 14);
}

void JTBtnView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_keys->hold();
    OverlayAccessible::announce(this);
}

void JTBtnView::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_keys->release();
}

void JTBtnView::btnCancelClick() {
    if (m_delegate)
        m_delegate->cancel();
}

void JTBtnView::btnRestartClick() {
    if (m_delegate)
        m_delegate->restart();
}

void JTBtnView::btnSaveClick() {
    if (m_delegate)
        m_delegate->save();
}
