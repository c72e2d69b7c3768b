/*
 * Runs a single-choice list that slides over its parent from beyond the right edge, with a fading
 * backdrop beneath it. reloadData copies the entries and chooses the first, didSelectRow moves the
 * choice and closes the list, and showChosen restores a choice quietly. The mark lives in the
 * entries themselves, so the table is reloaded after each change. isShow changes only when a slide
 * has ended, and show and hide test it before they start.
 */
#include "goods/SideKindView.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "framework/Model.h"
#include "goods/Advarray.h"
#include "goods/SideKindViewCell.h"
#include "goods/category.h"
#include "platform/ui/OverlayAccessible.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "widgets/Looks.h"

namespace {
// The black backdrop: a tap on it closes the list.
class Backdrop : public QWidget {
public:
    // The effect is installed here because effect() casts whatever the widget holds without
    // testing it; the widget owns the effect.
    Backdrop(std::function<void()> tapped) : m_tapped(std::move(tapped)) {
        Looks::fill(this, Qt::black);
        setGraphicsEffect(new QGraphicsOpacityEffect(this));
    }
    QGraphicsOpacityEffect *effect() const { return static_cast<QGraphicsOpacityEffect *>(graphicsEffect()); }

protected:
    // The release must fall inside the backdrop, so a press dragged off it does not close the
    // list.
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

// A null entry fails both casts and counts as not selected, which lets callers pass the result of
// an out-of-range value().
bool isSideEntrySelected(const QObject *entry) {
    if (auto *c = qobject_cast<const category *>(entry))
        return c->isSel();
    auto *a = qobject_cast<const Advarray *>(entry);
    return a && a->isSel();
}

void setSideEntrySelected(QObject *entry, bool on) {
    if (auto *c = qobject_cast<category *>(entry))
        c->setIsSel(on);
    else if (auto *a = qobject_cast<Advarray *>(entry))
        a->setIsSel(on);
}
} // namespace

// awakeFromNib comes last: it places the table and reads the width that resize has just set.
SideKindView::SideKindView(QWidget *parent) : QWidget(parent) {
    Looks::fill(this, Qt::white);
    backBtn = new QPushButton(QStringLiteral("‹"), this);
    backBtn->setFlat(true);
    backBtn->setAccessibleName(QStringLiteral("返回"));
    backBtn->setGeometry(0, 20, 44, 44);
    connect(backBtn, &QPushButton::clicked, this, &SideKindView::backBtnClick);
    lbTitle = new QLabel(this);
    lbTitle->setTextFormat(Qt::PlainText);
    lbTitle->setAlignment(Qt::AlignCenter);
    lbTitle->setGeometry(44, 20, kWidth - 88, 44);
    tbv = new TableView(this);
    resize(kWidth, Screen::height());
    awakeFromNib();
}

SideKindView *SideKindView::initWithXib(QWidget *parent) {
    return new SideKindView(parent);
}

void SideKindView::awakeFromNib() {
    mainBounds = QRect(QPoint(0, 0), Screen::size());
    // Kept as a hidden child while the list is not shown, so it ends with the list.
    auto *backdrop = new Backdrop([this] { hide(); });
    backdrop->setParent(this);
    backdrop->QWidget::hide();
    backdrop->setGeometry(mainBounds);
    touchView = backdrop;
    // The view waits just outside the right edge. On a 375-wide screen it rests at x = 375, and
    // show slides it by its 240 width to x = 135.
    setGeometry(mainBounds.width(), 0, width(), mainBounds.height());
    // The table starts below the header, which is 20 above the title plus its 44 height.
    tbv->setGeometry(0, 64, width(), mainBounds.height() - 64);
    tbv->setDataSource(this);
    tbv->setDelegate(this);
    tbv->registerCell("CELL", [] { return new SideKindViewCell; });
    OverlayAccessible::expose(this, QAccessible::Dialog, QString());
    m_keys = new OverlayKeys(this, [this] { hide(); });
    // The items are gathered anew at each call because scrolling changes which cells are visible.
    m_keys->setItems([this] {
        QList<QWidget *> items{backBtn};
        for (TableCell *cell : tbv->visibleCells())
            items << cell;
        return items;
    });
    // Only visible rows are searched, so a chosen row scrolled out of view gives no default item.
    m_keys->setDefaultItem([this]() -> QWidget * {
        for (TableCell *cell : tbv->visibleCells())
            if (isSideEntrySelected(mArrData.value(tbv->indexPathForCell(cell).row)))
                return cell;
        return nullptr;
    });
    m_keys->setPress([this](QWidget *item) {
        if (auto *cell = qobject_cast<TableCell *>(item))
            tbv->pressRow(tbv->indexPathForCell(cell));
        else if (item == backBtn)
            backBtn->click();
    });
}

// Entries that are not a Model are dropped. The former copies are deleted only after the new ones
// exist, and the table is reloaded last so that its rows are filled from the new list. An empty
// list leaves the key, name and title as they were.
void SideKindView::reloadData(const QList<QObject *> &entries) {
    const QList<QObject *> old = mArrData;
    mArrData.clear();
    for (const QObject *e : entries)
        if (const auto *record = qobject_cast<const Model *>(e))
            mArrData << record->copy(this);
    qDeleteAll(old);
    if (!mArrData.isEmpty()) {
        QObject *first = mArrData.first();
        setSideEntrySelected(first, true);
        if (auto *c = qobject_cast<category *>(first)) {
            setSelectKey(c->id());
            setSelectKeyName(c->name());
            lbTitle->setText(QStringLiteral("选择分类"));
        } else if (auto *a = qobject_cast<Advarray *>(first)) {
            setSelectKey(a->id());
            setSelectKeyName(a->name());
            lbTitle->setText(QStringLiteral("选择电商"));
        }
    }
    tbv->reloadData();
}

// Without a parent there is nothing to slide over, so nothing happens.
void SideKindView::show() {
    if (isShow || !parentWidget())
        return;
    auto *backdrop = static_cast<Backdrop *>(touchView);
    backdrop->effect()->setOpacity(0);
    // The backdrop becomes a sibling of the view, since stackUnder works only between children of
    // one parent. Changing the parent also hides a widget, hence the explicit show below.
    backdrop->setParent(parentWidget());
    // The dimming covers the whole window, wherever the sliding bars have moved the view to.
    backdrop->setGeometry(QRect(parentWidget()->mapFrom(window(), QPoint(0, 0)), mainBounds.size()));
    backdrop->stackUnder(this);
    backdrop->QWidget::show();
    QWidget::show();
    raise();
    // The name is taken from the title before the announcement, because reloadData may have
    // changed the title since the last opening.
    setAccessibleName(lbTitle->text());
    m_keys->hold();
    OverlayAccessible::announce(this);
    ViewAnimation::animate(kSlideMs,
                           {{this, "pos", QPoint(x() - width(), y())}, {backdrop->effect(), "opacity", 0.5}},
                           [this] { isShow = true; });
}

void SideKindView::hide() {
    if (!isShow)
        return;
    m_keys->release();
    auto *backdrop = static_cast<Backdrop *>(touchView);
    // The backdrop stays with the parent until the fade is over; taken back earlier, it would
    // vanish at once instead of fading.
    ViewAnimation::animate(kSlideMs,
                           {{this, "pos", QPoint(x() + width(), y())}, {backdrop->effect(), "opacity", 0.0}},
                           [this, backdrop] {
                               backdrop->QWidget::hide();
                               backdrop->setParent(this);
                               isShow = false;
                           });
}

void SideKindView::backBtnClick() {
    hide();
}

// The first entry with this id wins, and an unknown key changes nothing.
void SideKindView::showChosen(const QString &key) {
    for (int row = 0; row < mArrData.size(); ++row) {
        QObject *e = mArrData.at(row);
        const auto *c = qobject_cast<category *>(e);
        const auto *a = qobject_cast<Advarray *>(e);
        // The type test matters for an empty key: an entry of neither type yields an empty id,
        // which would otherwise match.
        if ((c ? c->id() : a ? a->id() : QString()) != key || (!c && !a))
            continue;
        for (QObject *other : std::as_const(mArrData))
            setSideEntrySelected(other, other == e);
        // The fields are written directly because the setters would report the choice.
        m_selectKey = key;
        m_selectKeyName = c ? c->name() : a->name();
        tbv->reloadData();
        // A choice put back shows in the list, wherever it was scrolled.
        tbv->scrollToRow({0, row}, TableView::ScrollPosition::None, false);
        return;
    }
}

int SideKindView::numberOfRows(TableView *, int) {
    return int(mArrData.size());
}

// A row past the end gives a null entry, for which the cell keeps its present content.
TableCell *SideKindView::cellForRow(TableView *tableView, const IndexPath &indexPath) {
    auto *cell = static_cast<SideKindViewCell *>(tableView->dequeueReusableCell("CELL"));
    cell->reloadData(mArrData.value(indexPath.row));
    return cell;
}

qreal SideKindView::heightForRow(TableView *, const IndexPath &) {
    return 44;
}

// Every mark is cleared before the chosen one is set, so one entry at most stays marked. The
// setters run even when the same entry is tapped again. A row without a usable entry changes no
// choice and leaves the list open.
void SideKindView::didSelectRow(TableView *tableView, const IndexPath &indexPath) {
    QObject *chosen = mArrData.value(indexPath.row);
    if (qobject_cast<category *>(chosen) || qobject_cast<Advarray *>(chosen)) {
        for (QObject *e : std::as_const(mArrData))
            setSideEntrySelected(e, false);
        setSideEntrySelected(chosen, true);
        if (auto *c = qobject_cast<category *>(chosen)) {
            setSelectKey(c->id());
            setSelectKeyName(c->name());
        } else if (auto *a = qobject_cast<Advarray *>(chosen)) {
            setSelectKey(a->id());
            setSelectKeyName(a->name());
        }
        hide();
    }
    // Reloading moves the check mark to the new row while the list is still sliding out.
    tableView->reloadData();
}
