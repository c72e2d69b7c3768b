#include "platform/ui/TabBar.h"

#include "platform/ui/TabBarAccessible.h"
#include "platform/ui/TabBarItem.h"

#include <QMouseEvent>
#include <QPainter>

TabBar::Appearance &TabBar::appearance() {
    static Appearance look;
    return look;
}

TabBar::TabBar(QWidget *parent) : QWidget(parent) {
    m_barTint = appearance().barTintColor;
    m_background = appearance().backgroundImage;
    resize(375, Height);
}

void TabBar::setItems(const QList<TabBarItem *> &items) {
    for (const auto &item : m_items)
        if (item)
            disconnect(item, nullptr, this, nullptr);
    m_items.clear();
    for (TabBarItem *item : items) {
        m_items << item;
        connect(item, &TabBarItem::changed, this, qOverload<>(&QWidget::update));
    }
    update();
}

QList<TabBarItem *> TabBar::items() const {
    QList<TabBarItem *> list;
    for (const auto &item : m_items)
        list << item.data();
    return list;
}

void TabBar::setSelectedIndex(int index) {
    TabBarAccessible::selectionChanged(this, m_selected, index);
    m_selected = index;
    update();
}

QRect TabBar::itemRect(int index) const {
    const int n = qMax(1, int(m_items.size()));
    const int x0 = width() * index / n;
    const int x1 = width() * (index + 1) / n;
    return QRect(x0, 0, x1 - x0, height());
}

void TabBar::setBarTintColor(const QColor &color) {
    m_barTint = color;
    update();
}

void TabBar::setBackgroundImage(const QPixmap &image) {
    m_background = image;
    update();
}

void TabBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_background.isNull())
        p.drawPixmap(rect(), m_background);
    else
        p.fillRect(rect(), m_barTint);
    const Appearance &look = appearance();
    QFont titleFont = font();
    titleFont.setPixelSize(10);
    for (int i = 0; i < m_items.size(); ++i) {
        TabBarItem *item = m_items.at(i);
        if (!item)
            continue;
        const QRect r = itemRect(i);
        const bool selected = i == m_selected;
        QPixmap pic = selected && !item->selectedImage().isNull() ? item->selectedImage() : item->image();
        const QSize picSize =
            pic.isNull() ? QSize(0, 0) : pic.size().scaled(QSize(30, 30), Qt::KeepAspectRatio);
        const int titleH = item->title().isEmpty() ? 0 : 12;
        const int top = (height() - picSize.height() - titleH) / 2;
        const QRect picRect(r.center().x() - picSize.width() / 2, top, picSize.width(), picSize.height());
        if (!pic.isNull())
            p.drawPixmap(picRect, pic);
        if (titleH) {
            p.setFont(titleFont);
            p.setPen(selected ? look.selectedTitleColor : look.titleColor);
            p.drawText(QRect(r.x(), picRect.bottom() + 1, r.width(), titleH), Qt::AlignCenter, item->title());
        }
        const QString badge = item->badgeValue();
        if (!badge.isNull()) {
            QFont bf = font();
            bf.setPixelSize(12);
            const int bw = qMax(18, QFontMetrics(bf).horizontalAdvance(badge) + 10);
            const QRect br(r.center().x() + 6, 2, bw, 18);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 59, 48));
            p.drawRoundedRect(br, 9, 9);
            p.setPen(Qt::white);
            p.setFont(bf);
            p.drawText(br, Qt::AlignCenter, badge);
        }
    }
    p.fillRect(QRect(0, 0, width(), 1), QColor(0, 0, 0, 40));
}

void TabBar::mousePressEvent(QMouseEvent *event) {
    event->accept();
}

void TabBar::mouseReleaseEvent(QMouseEvent *event) {
    for (int i = 0; i < m_items.size(); ++i)
        if (itemRect(i).contains(event->position().toPoint())) {
            emit itemTapped(i);
            return;
        }
}
