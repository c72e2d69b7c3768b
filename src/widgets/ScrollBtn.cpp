#include "widgets/ScrollBtn.h"

#include <QPushButton>

#include "platform/Observe.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

ScrollBtn::ScrollBtn(QWidget *parent) : QWidget(parent) {
    resize(40, 40);
    m_button = new QPushButton(this);
    m_button->setFlat(true);
    m_button->setGeometry(0, 0, 40, 40);
    m_button->setIcon(QIcon(":/images/widgets/scroll_top.png"));
    m_button->setIconSize(QSize(40, 40));
    m_button->setStyleSheet("QPushButton { border: none; background: transparent; }");
    connect(m_button, &QPushButton::clicked, this, &ScrollBtn::scrollBtnClick);
}

ScrollBtn *ScrollBtn::initWithXib() {
    return Nib::load<ScrollBtn>("ScrollBtn");
}

void ScrollBtn::setScrollBtn(ScrollView *list, const QPointF &center) {
    hide();
    m_tbvOrCv = list;
    m_place = (center - QPointF(width() / 2.0, height() / 2.0)).toPoint();
    move(m_place);
    leaveRoomBelowLastRow();
    if (m_observing)
        return;
    m_observing = true;
    observe(this, &ScrollBtn::offSetYChanged, this, [this](const QVariant &value) {
        if (!value.isValid() || value.isNull())
            return;
        const float y = value.toFloat();
        // Off the window (its screen gone) it stays hidden: shown, it would be a window of its own.
        if (y > 1000 && isHidden() && parentWidget()) {
            keepClearOfTabBar();
            show();
        } else if (y <= 1000 && !isHidden())
            hide();
    });
}

// The button lies over the end of the list: the list scrolls on until its last row is clear of it.
void ScrollBtn::leaveRoomBelowLastRow() {
    if (!m_tbvOrCv)
        return;
    QMarginsF inset = m_tbvOrCv->contentInset();
    inset.setBottom(qMax(inset.bottom(), qreal(roomBelowLastRow())));
    m_tbvOrCv->setContentInset(inset);
}

void ScrollBtn::putOnWindow(Window *window) {
    if (!window)
        return;
    window->addSubview(this);
    keepClearOfTabBar();
    setVisible(m_tbvOrCv && m_tbvOrCv->contentOffset().y() > 1000);
}

// A tap meant for a tab must reach the tab: where the tab bar shows, the button sits as far above
// it as it would sit above the bottom edge.
void ScrollBtn::keepClearOfTabBar() {
    QPoint at = m_place;
    if (QWidget *window = parentWidget()) {
        for (const TabBar *bar : window->findChildren<TabBar *>()) {
            if (!bar->isVisible())
                continue;
            const QRect barRect(bar->mapTo(window, QPoint(0, 0)), bar->size());
            const int margin = qMax(0, barRect.bottom() - (m_place.y() + height() - 1));
            if (QRect(at, size()).intersects(barRect))
                at.setY(barRect.top() - margin - height());
        }
    }
    move(at);
}

void ScrollBtn::takeOffWindow() {
    hide();
    setParent(nullptr);
}

void ScrollBtn::scrollBtnClick() {
    setIsStopDragging(false);
    setIsDragging(true);
    // An empty list has no first row to go to.
    if (auto *table = qobject_cast<TableView *>(m_tbvOrCv.data())) {
        if (table->numberOfSections() > 0 && table->numberOfRows(0) > 0)
            table->scrollToRow(IndexPath{0, 0}, TableView::ScrollPosition::None, true);
    } else if (auto *grid = qobject_cast<CollectionView *>(m_tbvOrCv.data())) {
        if (grid->numberOfSections() > 0 && grid->numberOfItems(0) > 0)
            grid->scrollToItem(IndexPath{0, 0}, true);
    }
}
