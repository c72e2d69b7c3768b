#include "widgets/ScrollBtn.h"

#include <QPushButton>

#include "platform/Observe.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Nib.h"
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
    move((center - QPointF(width() / 2.0, height() / 2.0)).toPoint());
    if (m_observing)
        return;
    m_observing = true;
    observe(this, &ScrollBtn::offSetYChanged, this, [this](const QVariant &value) {
        if (!value.isValid() || value.isNull())
            return;
        const float y = value.toFloat();
        if (y > 1000 && isHidden())
            show();
        else if (y <= 1000 && !isHidden())
            hide();
    });
}

void ScrollBtn::putOnWindow(Window *window) {
    if (!window)
        return;
    window->addSubview(this);
    setVisible(m_tbvOrCv && m_tbvOrCv->contentOffset().y() > 1000);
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
