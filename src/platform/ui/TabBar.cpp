/*
 * Draws tabs of nearly equal width and reports taps on them. A mouse release or a press key emits
 * itemTapped, but the tap itself does not change the selection here; that takes a call to
 * setSelectedIndex(). The selected index decides which item is drawn as chosen, while the focused
 * index follows the keyboard. Painting, hit testing and the focus ring share itemRect(), so they
 * agree on where a tab lies.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/FocusRing.h"
#include "platform/ui/KeyPressable.h"
#include "platform/ui/TabBarItem.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TabBar::Appearance &TabBar::appearance() {
    static Appearance look;
    return look;
}

TabBar::TabBar(QWidget *parent) : QWidget(parent) {
    // Tint and background are copied once, so later changes to appearance() do not reach this bar;
    // the title colours are read at each paint.
    m_barTint = appearance().barTintColor;
    m_background = appearance().backgroundImage;
    resize(375, Height);
    setFocusPolicy(Qt::TabFocus);
    // The ring goes round the item the keyboard is on, not round the bar.
    FocusRing::setDrawnByControl(this);
}

void TabBar::setItems(const QList<TabBarItem *> &items) {
    // Old items are disconnected first; otherwise dropped ones would still repaint the bar, and
    // one that stays would be connected twice. An item may have been deleted meanwhile, hence the
    // null check.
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
    // Deleted items stay in the list as null, so positions still match itemRect().
    for (const auto &item : m_items)
        list << item.data();
    return list;
}

void TabBar::setSelectedIndex(int index) {
    m_selected = index;
    update();
}

QRect TabBar::itemRect(int index) const {
    // At least 1, so an empty bar does not divide by zero. Edges are rounded, not widths: 375 wide
    // with 4 items gives edges 0, 93, 187, 281 and 375, without gaps.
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
        // Picture and title are centred as one block: in a bar 49 high, a picture 30 high with a
        // title starts at (49 - 30 - 12) / 2 = 3.
        const int top = (height() - picSize.height() - titleH) / 2;
        const QRect picRect(r.center().x() - picSize.width() / 2, top, picSize.width(), picSize.height());
        if (!pic.isNull())
            p.drawPixmap(picRect, pic);
        if (titleH) {
            p.setFont(titleFont);
            p.setPen(selected ? look.selectedTitleColor : look.titleColor);
            // QRect::bottom() is the last row inside the rectangle, so one more starts the title
            // right below the picture, or at top when there is none.
            p.drawText(QRect(r.x(), picRect.bottom() + 1, r.width(), titleH), Qt::AlignCenter, item->title());
        }
        const QString badge = item->badgeValue();
        // Only a null badge means none; an empty string that is not null still draws the smallest
        // pill.
        if (!badge.isNull()) {
            QFont bf = font();
            bf.setPixelSize(12);
            // Text 20 wide gives a pill of 30; short text keeps the width at 18, which with radius
            // 9 makes a circle.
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
    if (hasFocus() && m_focused >= 0 && m_focused < m_items.size())
        FocusRing::draw(p, itemRect(m_focused));
}

void TabBar::setFocusedIndex(int index) {
    // Clamping stops the arrow keys at the ends instead of wrapping, and the inner qMax gives an
    // empty bar index 0.
    index = qBound(0, index, qMax(0, int(m_items.size()) - 1));
    if (index == m_focused)
        return;
    m_focused = index;
    update();
    emit focusedIndexChanged(index);
}

void TabBar::focusInEvent(QFocusEvent *event) {
    // Tab enters at the first item and Shift+Tab at the last; other reasons keep the item focused
    // before.
    if (event->reason() == Qt::TabFocusReason)
        setFocusedIndex(0);
    else if (event->reason() == Qt::BacktabFocusReason)
        setFocusedIndex(int(m_items.size()) - 1);
    // Needed even when the index did not change, since setFocusedIndex() then returns early and
    // the ring would not appear.
    update();
    QWidget::focusInEvent(event);
}

void TabBar::focusOutEvent(QFocusEvent *event) {
    update();
    QWidget::focusOutEvent(event);
}

void TabBar::keyPressEvent(QKeyEvent *event) {
    // The keypad flag is ignored so that arrows on the numeric keypad count as plain; any other
    // modifier sends the key to the base class.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && KeyPressable::isPressKey(event->key()) && !event->isAutoRepeat()) {
        if (m_focused >= 0 && m_focused < m_items.size())
            emit itemTapped(m_focused);
    } else if (plain && event->key() == Qt::Key_Left) {
        setFocusedIndex(m_focused - 1);
    } else if (plain && event->key() == Qt::Key_Right) {
        setFocusedIndex(m_focused + 1);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TabBar::focusNextPrevChild(bool next) {
    // Through the items first, then on to the screen's controls.
    if (hasFocus() && isVisible() && (next ? m_focused < m_items.size() - 1 : m_focused > 0)) {
        // Returning true keeps focus in the bar. With three items, Tab goes 0, 1, 2, and the next
        // one falls through to the base class, which moves on to another widget.
        setFocusedIndex(m_focused + (next ? 1 : -1));
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TabBar::mousePressEvent(QMouseEvent *event) {
    // Accepting the press makes Qt send the matching release here; QWidget's own handler would
    // ignore it.
    event->accept();
}

void TabBar::mouseReleaseEvent(QMouseEvent *event) {
    // The release position alone picks the tab, so letting go outside all items taps none.
    for (int i = 0; i < m_items.size(); ++i)
        if (itemRect(i).contains(event->position().toPoint())) {
            emit itemTapped(i);
            return;
        }
}
