#include "widgets/ScrollBtn.h"

#include <QApplication>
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
    // Opaque and taking taps, on the list so that a drag or the wheel there still scrolls it:
    // what scrolls under it is out of sight and out of reach.
    m_band = new QWidget;
    m_band->setObjectName(QStringLiteral("scrollBtnBand"));
    m_band->setAttribute(Qt::WA_StyledBackground, true);
    m_band->setAttribute(Qt::WA_NoMousePropagation, true);
    m_band->hide();
}

ScrollBtn::~ScrollBtn() {
    delete m_band.data();
}

ScrollBtn *ScrollBtn::initWithXib() {
    return Nib::load<ScrollBtn>("ScrollBtn");
}

void ScrollBtn::setScrollBtn(ScrollView *list, const QPointF &center) {
    hide();
    m_pastOffset = false;
    m_tbvOrCv = list;
    m_band->hide();
    m_band->setParent(list);
    m_place = (center - QPointF(width() / 2.0, height() / 2.0)).toPoint();
    move(m_place);
    leaveRoomBelowLastRow();
    if (m_observing)
        return;
    m_observing = true;
    observe(this, &ScrollBtn::offSetYChanged, this, [this](const QVariant &value) {
        if (!value.isValid() || value.isNull())
            return;
        m_pastOffset = value.toFloat() > 1000;
        place();
    });
}

// The list scrolls on until its last row is above the button's band.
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
    // Whatever moves, shows or hides on the window may open or close the button's place.
    if (!m_watchingWindow) {
        m_watchingWindow = true;
        qApp->installEventFilter(this);
    }
    m_pastOffset = m_tbvOrCv && m_tbvOrCv->contentOffset().y() > 1000;
    place();
}

void ScrollBtn::takeOffWindow() {
    hide();
    setParent(nullptr);
    if (m_band)
        m_band->hide();
    if (m_watchingWindow) {
        m_watchingWindow = false;
        qApp->removeEventFilter(this);
    }
}

// A tap meant for a tab must reach the tab: where the tab bar shows, the button sits as far above
// it as it would sit above the bottom edge.
QPoint ScrollBtn::restingPlace() const {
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
    return at;
}

std::optional<QRect> ScrollBtn::bandRect() const {
    QWidget *host = parentWidget();
    if (!host || !m_tbvOrCv || !m_tbvOrCv->isVisible())
        return std::nullopt;
    const QRect listRect(host->mapFromGlobal(m_tbvOrCv->mapToGlobal(QPoint(0, 0))), m_tbvOrCv->size());
    const QRect spot(restingPlace(), size());
    if (!listRect.contains(spot))
        return std::nullopt;
    // The room below the last row high, or down to where the list stops showing (its foot, or
    // the tab bar over it) when only a sliver of rows would show below.
    int foot = listRect.bottom();
    for (const TabBar *bar : host->findChildren<TabBar *>())
        if (bar->isVisible() && bar->mapTo(host, QPoint(0, 0)).y() > spot.bottom())
            foot = qMin(foot, bar->mapTo(host, QPoint(0, 0)).y() - 1);
    const int bottom = spot.bottom() + kMargin;
    return QRect(QPoint(listRect.left(), spot.top() - kMargin),
                 QPoint(listRect.right(), foot - bottom <= kMargin ? foot : bottom));
}

// What a tap there would reach without the button: the list, at every corner and the centre.
bool ScrollBtn::liesOverList(const QRect &spot) const {
    QWidget *host = parentWidget();
    auto *self = const_cast<ScrollBtn *>(this);
    const bool wasTransparent = testAttribute(Qt::WA_TransparentForMouseEvents);
    self->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    bool over = true;
    for (const QPoint &at :
         {spot.center(), spot.topLeft(), spot.topRight(), spot.bottomLeft(), spot.bottomRight()}) {
        const QWidget *under = host->childAt(at);
        if (!under || (under != m_tbvOrCv && !m_tbvOrCv->isAncestorOf(under))) {
            over = false;
            break;
        }
    }
    self->setAttribute(Qt::WA_TransparentForMouseEvents, wasTransparent);
    return over;
}

void ScrollBtn::place() {
    m_placeQueued = false;
    // Off the window (its screen gone) it stays hidden: shown, it would be a window of its own.
    const std::optional<QRect> band = m_pastOffset && parentWidget() ? bandRect() : std::nullopt;
    if (!band || !liesOverList(QRect(restingPlace(), size()))) {
        if (!isHidden())
            hide();
        if (m_band && !m_band->isHidden())
            m_band->hide();
        return;
    }
    const QColor ground = m_tbvOrCv->contentView()->palette().color(QPalette::Window);
    const QString look = QStringLiteral("#scrollBtnBand { background: %1; border-top: 1px solid #e0e0e0; }")
                             .arg(ground.name());
    if (m_band->styleSheet() != look)
        m_band->setStyleSheet(look);
    m_band->setGeometry(
        QRect(m_tbvOrCv->mapFromGlobal(parentWidget()->mapToGlobal(band->topLeft())), band->size()));
    m_band->raise();
    move(restingPlace());
    if (m_band->isHidden())
        m_band->show();
    if (isHidden())
        show();
}

void ScrollBtn::placeSoon() {
    if (m_placeQueued)
        return;
    m_placeQueued = true;
    QMetaObject::invokeMethod(this, &ScrollBtn::place, Qt::QueuedConnection);
}

bool ScrollBtn::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    // The list scrolls by the wheel over its foot as well (a drag there the lists' router turns
    // into a scroll).
    if (type == QEvent::Wheel && m_tbvOrCv && (watched == m_band || watched == m_button)) {
        QCoreApplication::sendEvent(m_tbvOrCv, event);
        return true;
    }
    // An overlay taken off (as a spinner is) tells only the window it was on.
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize &&
        type != QEvent::ZOrderChange && type != QEvent::ChildRemoved)
        return QWidget::eventFilter(watched, event);
    if (!m_pastOffset || !watched->isWidgetType() || !parentWidget())
        return QWidget::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (widget == this || widget == m_band || isAncestorOf(widget) ||
        (widget != parentWidget() && !parentWidget()->isAncestorOf(widget)))
        return QWidget::eventFilter(watched, event);
    // Once the event at hand is done: the widget may be on its way out (a closing alert).
    placeSoon();
    return QWidget::eventFilter(watched, event);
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
