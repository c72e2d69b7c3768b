/*
 * Builds a stack of widgets over the opener's root view: a holder, a transparent button that
 * catches taps beside the list, and this panel with its grid on top. The constructor does the work
 * of opening, then animateTo grows the panel from height 0. The grid asks for cells through
 * cellForRowAt and hands a pick to didSelectRowAt, which passes the value on and ends in
 * hideDropDown. m_closing lets the close run only once; deleting the holder takes the panel and
 * grid with it.
 */
#include "widgets/Pickfold.h"

#include <QGraphicsDropShadowEffect>
#include <QLineEdit>
#include <QVariantAnimation>
#include <cmath>

#include "platform/store/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/OverlayAccessible.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/DropButton.h"
#include "widgets/DropCell.h"
#include "widgets/Looks.h"

Pickfold *Pickfold::initShowDropDown(QWidget *sender, const DropItemList &arr, int reach) {
    return new Pickfold(sender, arr, reach);
}

Pickfold::Pickfold(QWidget *sender, const DropItemList &arr, int reach) : m_reach(reach) {
    m_str = UserDefaults::standardUserDefaults()->stringForKey(kSelKey);
    m_btnSender = sender;
    // Over the root screen of the app's window; a control outside it (tests, tools) uses its own window.
    QWidget *root = sender->window();
    Window *window = Window::keyWindow();
    if (window && window->rootViewController() && window->isAncestorOf(sender))
        root = window->rootViewController()->view();
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());
    if (root == sender->window())
        m_mainBounds = root->rect();

    m_mView = new QWidget(root);
    m_mView->setGeometry(m_mainBounds);
    m_baseView = new QPushButton(m_mView);
    m_baseView->setFlat(true);
    m_baseView->setStyleSheet("QPushButton { background: transparent; border: none; }");
    m_baseView->setGeometry(m_mainBounds);
    // The ground round the list closes it.
    m_baseView->setAccessibleName(QStringLiteral("关闭"));
    connect(m_baseView, &QPushButton::clicked, this, &Pickfold::hideDropDown);

    // Going through global coordinates gives the opener's rectangle in root's own, which are also
    // the holder's, as that sits at 0, 0.
    m_btnRect = QRect(root->mapFromGlobal(sender->mapToGlobal(QPoint(0, 0))), sender->size());
    const int top = m_btnRect.y() + m_btnRect.height();
    // Parented after m_baseView, the panel stacks above it, so taps on the list do not reach the
    // closing button. setParent also hides a widget, hence the show() further down.
    setParent(m_mView);
    setGeometry(0, top, m_mainBounds.width(), 0);
    m_list = arr;
    m_columns = DropCell::columnsFitting(arr, m_mainBounds.width(), 4);

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(-1, 1);
    shadow->setBlurRadius(1);
    shadow->setColor(QColor(0, 0, 0, 128));
    setGraphicsEffect(shadow);

    // The panel paints its own white: the list's rows leave their gaps unpainted.
    Looks::fill(this, Qt::white);

    m_grid = new UIGridView(this);
    m_grid->setGeometry(0, 0, m_mainBounds.width(), 0);
    m_grid->setUiGridViewDelegate(this);
    m_grid->setStyleSheet("UIGridView { background: white; border-radius: 2px; }");
    Looks::fill(m_grid, Qt::white);

    OverlayAccessible::expose(m_mView, QAccessible::Dialog, sender->accessibleName());
    m_keys = new OverlayKeys(m_mView, [this] { hideDropDown(); });
    m_keys->setItems([this] {
        QList<QWidget *> items;
        for (DropCell *cell : choiceCells())
            items << cell;
        return items;
    });
    m_keys->setDefaultItem([this]() -> QWidget * {
        for (DropCell *cell : choiceCells())
            if (cell->label()->text() == m_str)
                return cell;
        return nullptr;
    });
    m_keys->setPress([this](QWidget *cell) { m_grid->cellPressed(qobject_cast<UIGridViewCell *>(cell)); });
    // The opener's screen is what the panel covers.
    for (QWidget *w = sender; w && w != root; w = w->parentWidget())
        if (ViewController::forView(w)) {
            m_keys->setCoveredPart(w);
            break;
        }

    // The opener's screen has gone: so does the panel, without a word to the delegate.
    QPointer<QWidget> mView = m_mView;
    // With m_mView as context, the connection ends when the holder goes. Setting m_closing makes a
    // later hideDropDown or pick return at once, and deleteLater keeps the widgets out of the
    // opener's own destruction.
    connect(sender, &QObject::destroyed, m_mView, [this, mView] {
        m_closing = true;
        m_keys->release();
        m_delegate = nullptr;
        m_delegateObject = nullptr;
        if (mView) {
            mView->hide();
            mView->deleteLater();
        }
    });

    m_mView->show();
    show();
    m_grid->show();
    m_mView->raise();
    m_grid->reloadData();
    m_keys->hold();
    OverlayAccessible::announce(m_mView);
    // The rows are built as the panel grows: the focus goes to a choice once there are some.
    animateTo(targetHeight(), Animation::duration(200), [keys = QPointer<OverlayKeys>(m_keys)] {
        if (keys)
            keys->itemsChanged();
    });
}

QList<DropCell *> Pickfold::choiceCells() const {
    QList<DropCell *> cells;
    // The search goes through all levels below the grid; isVisibleTo drops cells hidden inside the
    // panel, so the keyboard cannot land on one.
    for (DropCell *cell : m_grid->findChildren<DropCell *>())
        if (cell->isVisibleTo(m_mView))
            cells << cell;
    return cells;
}

qreal Pickfold::targetHeight() const {
    // With 4 columns, 9 items need 3 rows, so 120 points; 30 items need 8 rows, 320, cut to 240.
    // m_reach is a floor applied last, so it wins even over that limit.
    const qreal rows = std::ceil(m_list.size() / qreal(m_columns));
    return qMax(qMin(rows * kRowHeight, kMaxHeight), qreal(m_reach));
}

void Pickfold::animateTo(qreal height, int durationMs, std::function<void()> done) {
    const int w = m_mainBounds.width();
    // Panel and grid take the same height at each step; the top edge stays where the constructor
    // put it.
    auto apply = [this, w](qreal h) {
        setGeometry(x(), y(), w, qRound(h));
        m_grid->setGeometry(0, 0, w, qRound(h));
    };
    if (durationMs <= 0) {
        apply(height);
        if (done)
            done();
        return;
    }
    auto *anim = new QVariantAnimation(this);
    anim->setStartValue(qreal(this->height()));
    anim->setEndValue(height);
    anim->setDuration(durationMs);
    anim->setEasingCurve(QEasingCurve::OutQuad);
    connect(anim, &QVariantAnimation::valueChanged, this, [apply](const QVariant &v) { apply(v.toReal()); });
    connect(anim, &QVariantAnimation::finished, this, [done] {
        if (done)
            done();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void Pickfold::setDelegate(PickfoldDelegate *delegate) {
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    // Once the object is destroyed its QPointer reads null, just as for a delegate that never was
    // a QObject. This flag tells the two apart. A delegate that is no QObject must be unset by its
    // owner before it dies.
    m_delegateIsObject = m_delegateObject != nullptr;
}

PickfoldDelegate *Pickfold::delegate() const {
    // A QObject delegate that has gone is no delegate any more.
    return m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate;
}

void Pickfold::hideDropDown() {
    if (m_closing)
        return;
    // Set before the delegate is called, so a delegate that calls hideDropDown from its own
    // callback does not start a second close or hear cancel twice.
    m_closing = true;
    m_keys->release();
    if (PickfoldDelegate *d = delegate())
        d->pickfoldDelegateCancel(this);
    QWidget *mView = m_mView;
    // The raw pointer can be held because the animation belongs to this panel, which dies with
    // mView. With no duration this runs at once, perhaps inside a call from the grid, so the
    // deletion has to wait for the event loop.
    animateTo(0, Animation::duration(300), [mView] {
        mView->hide();
        mView->deleteLater();
    });
}

// Changes only this panel's mark; the value in the user defaults stays until a choice is picked.
void Pickfold::markChoice(const QString &value) {
    m_str = value;
    m_grid->reloadData();
}

qreal Pickfold::widthForColumnAt(UIGridView *, int) {
    return m_mainBounds.width() / qreal(m_columns);
}

UIGridViewCell *Pickfold::cellForRowAt(UIGridView *grid, int row, int column) {
    auto *cell = qobject_cast<DropCell *>(grid->dequeueReusableCell());
    if (!cell)
        cell = DropCell::instanceDropCell();
    // Items run along the rows: with 4 columns, row 2, column 1 is item 9. There is no range check
    // here, so the grid must ask only for cells that have an item.
    const auto &item = m_list.at(m_columns * row + column);
    cell->label()->setText(item->getValue());
    // A reused cell still carries its last text and mark, so both are set each time. Matching is
    // by value, not key: two items of equal value are both marked.
    cell->setMarked(item->getValue() == m_str);
    return cell;
}

void Pickfold::didSelectRowAt(UIGridView *, int row, int column, UIGridViewCell *) {
    if (m_closing)
        return;
    const int index = m_columns * row + column;
    // A last row may be part empty: with 9 items in 4 columns, row 2, column 3 gives 11 and is
    // ignored.
    if (index < 0 || index >= m_list.size())
        return;
    const auto item = m_list.at(index);
    // The class must match exactly: a subclass of either opener keeps its text, though the choice
    // is still stored and reported.
    QWidget *sender = m_btnSender;
    // Only the two kinds of opener take the value.
    if (sender && sender->metaObject() == &DropButton::staticMetaObject)
        static_cast<DropButton *>(sender)->setTitle(item->getValue());
    else if (sender && sender->metaObject() == &QLineEdit::staticMetaObject)
        static_cast<QLineEdit *>(sender)->setText(item->getValue());
    // Set before the delegate is told, so selectKey() is ready there; str() still gives the value
    // marked before the pick.
    m_selectKey = item->getKey();
    UserDefaults::standardUserDefaults()->setObject(item->getValue(), kSelKey);
    if (PickfoldDelegate *d = delegate())
        d->pickfoldDelegateSelect(this);
    hideDropDown();
}
