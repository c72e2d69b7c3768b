/*
 * Draws a red-packet pop-up: a dimmed backdrop, a centred card and, as child widgets, its texts
 * and close button. The caller fills hbView and yeView, then calls show(), which lays the pop-up
 * over the key window and takes the keyboard. The close button and Escape both end in dismiss(),
 * which schedules the object's deletion, so each showing needs a new instance.
 */
#include "app/HBView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "platform/ui/OverlayAccessible.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int CardWidth = 260;
constexpr int CardHeight = 330;
// The packet's gold lettering.
constexpr QColor kGold{255, 226, 160};
} // namespace

HBView::HBView(QWidget *parent) : QWidget(parent) {
    setGeometry(QRect(QPoint(0, 0), Screen::size()));
    // Needs the geometry set just above, because cardRect() works from the widget's current size.
    // The children are placed once, from this rectangle.
    const QRect card = cardRect();

    auto *title = new QLabel(QStringLiteral("恭喜您获得一个红包"), this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(Looks::text(kGold, 18));
    title->setGeometry(card.x(), card.y() + 60, card.width(), 30);

    hbView = new QLabel(this);
    hbView->setObjectName("hbView");
    hbView->setTextFormat(Qt::PlainText);
    hbView->setAlignment(Qt::AlignCenter);
    hbView->setStyleSheet(Looks::text(kGold, 44) + QStringLiteral(" font-weight: bold;"));
    hbView->setGeometry(card.x(), card.y() + 110, card.width(), 60);

    auto *unit = new QLabel(QStringLiteral("元"), this);
    unit->setTextFormat(Qt::PlainText);
    unit->setAlignment(Qt::AlignCenter);
    unit->setStyleSheet(Looks::text(kGold, 15));
    unit->setGeometry(card.x(), card.y() + 170, card.width(), 22);

    yeView = new QLabel(this);
    yeView->setObjectName("yeView");
    yeView->setTextFormat(Qt::PlainText);
    yeView->setAlignment(Qt::AlignCenter);
    yeView->setStyleSheet("color: white; font-size: 14px;");
    yeView->setGeometry(card.x(), card.y() + 250, card.width(), 24);

    closeButton = new QPushButton(this);
    closeButton->setObjectName("closeButton");
    closeButton->setIcon(Image::imageNamed("hb_close"));
    closeButton->setIconSize(QSize(30, 30));
    closeButton->setFlat(true);
    closeButton->setStyleSheet("QPushButton { border: none; background: transparent; }");
    // QRect::right() is x + width - 1. On a 320x480 screen the card spans x 30 to 289, so the
    // button starts at x 289 - 36 = 253 and y 75 + 4 = 79.
    closeButton->setGeometry(card.right() - 36, card.y() + 4, 34, 34);
    connect(closeButton, &QPushButton::clicked, this, [this] { dismiss(closeButton); });
    OverlayAccessible::expose(this, QAccessible::Dialog, title->text());
    m_keys = new OverlayKeys(this, [this] { dismiss(closeButton); });
}

HBView *HBView::instanceHBView() {
    return Nib::load<HBView>(QStringLiteral("HBView"));
}

QRect HBView::cardRect() const {
    return QRect((width() - CardWidth) / 2, (height() - CardHeight) / 2, CardWidth, CardHeight);
}

// Hides QWidget::show(), which is not virtual: a call through a QWidget pointer would show the
// widget without taking the keyboard.
void HBView::show() {
    if (Window *window = Application::sharedApplication()->keyWindow()) {
        setGeometry(window->rect());
        window->addSubview(this);
    } else {
        QWidget::show();
    }
    m_keys->hold();
    OverlayAccessible::announce(this);
}

void HBView::dismiss(QObject *) {
    m_keys->release();
    hide();
    // This can run inside the button's own clicked signal, so the deletion waits for the event
    // loop; deleting here would destroy the button while it is still emitting.
    deleteLater();
}

void HBView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Palette::dimming);
    const QRect card = cardRect();
    const QPixmap packet = Image::imageNamed("hb_bg");
    // The picture is scaled to the card. Without one, a plain red card is drawn so the texts keep
    // their background.
    if (!packet.isNull()) {
        p.drawPixmap(card, packet);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(218, 48, 42));
    p.drawRoundedRect(card, 12, 12);
}
