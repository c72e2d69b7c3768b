/*
 * Shows categories as a row of buttons that scrolls sideways and, on demand, as a three-column
 * grid that drops down over a dimmed background. awakeFromNib must run before reload, since the
 * screen size and ratio it stores decide the grid's height. Button i, arrData[i] and grid cell i
 * stand for the same entry, so a tap in the grid is handled as a click on the row's button. show
 * and hiddenCv move the view between its big and small frames.
 */
#include "goods/KindView.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "framework/Model.h"
#include "framework/util/CustomBorder.h"
#include "goods/Advarray.h"
#include "goods/Banner.h"
#include "goods/BtnSv.h"
#include "goods/SelTypeCell1.h"
#include "goods/SelTypeCell2.h"
#include "goods/category.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "widgets/ButtonTitle.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"

namespace {
// Entries come in two classes, so each helper tries both; null or an object of another class gives
// an empty string.
QString idOf(const QObject *entry) {
    if (const auto *c = qobject_cast<const category *>(entry))
        return c->id();
    if (const auto *a = qobject_cast<const Advarray *>(entry))
        return a->id();
    return {};
}
QString nameOf(const QObject *entry) {
    if (const auto *c = qobject_cast<const category *>(entry))
        return c->name();
    if (const auto *a = qobject_cast<const Advarray *>(entry))
        return a->name();
    return {};
}
bool isEntry(const QObject *entry) {
    return qobject_cast<const category *>(entry) || qobject_cast<const Advarray *>(entry);
}
void setEntrySelected(QObject *entry, bool on) {
    if (auto *c = qobject_cast<category *>(entry))
        c->setIsSel(on);
    else if (auto *a = qobject_cast<Advarray *>(entry))
        a->setIsSel(on);
}
// Gives null for an object that is not a Model; setBtnWithArray leaves such entries out.
QObject *copyOf(const QObject *entry, QObject *parent) {
    const auto *record = qobject_cast<const Model *>(entry);
    return record ? record->copy(parent) : nullptr;
}
// The open state is kept as a property on the button itself, where pullDownSelected reads it back,
// and the arrow changes along with it.
void setPullDownSelected(QPushButton *button, bool selected) {
    button->setProperty("selected", selected);
    button->setIcon(Image::imageNamed(selected ? "btn_arrow_up.png" : "btn_arrow_down.png"));
}
bool pullDownSelected(const QPushButton *button) {
    return button->property("selected").toBool();
}
// Child widgets have no opacity of their own to animate, so an effect carries it. It is created
// once and reused, because setting another effect would delete the one an animation may be
// changing.
QGraphicsOpacityEffect *opacityOf(QWidget *view) {
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        effect->setOpacity(1);
        view->setGraphicsEffect(effect);
    }
    return effect;
}
} // namespace

KindView::KindView(QWidget *parent) : QWidget(parent) {
    bgView = new QWidget(this);
    Looks::fill(bgView, Qt::white);
    sv = new ScrollView(bgView);
    imgL = new QLabel(bgView);
    imgL->setScaledContents(true);
    // The edge images lie above the button row; without this they would take the clicks meant for
    // the buttons beneath them.
    imgL->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgR = new QLabel(bgView);
    imgR->setScaledContents(true);
    imgR->setAttribute(Qt::WA_TransparentForMouseEvents);
    lbSelType = new QLabel(QStringLiteral("选择分类"), bgView);
    lbSelType->setTextFormat(Qt::PlainText);
    lbSelType->setStyleSheet(Looks::text(Palette::secondaryText, 14));
    btn = new QPushButton(bgView);
    btn->setFlat(true);
    btn->setFocusPolicy(Qt::NoFocus);
    btn->setIconSize({16, 16});
    btn->setAccessibleName(lbSelType->text());
    connect(btn, &QPushButton::clicked, this, [this] { btnPullDownClick(btn); });
    cv = new CollectionView(this);
    Looks::fill(cv, Qt::white);
    resize(Screen::width(), kBarHeight);
}

KindView *KindView::instanceKindView(QWidget *parent) {
    KindView *view = Nib::load<KindView>(QStringLiteral("KindView"));
    if (view && parent)
        view->setParent(parent);
    return view;
}

KindView *KindView::barAtTop(QWidget *parent, Banner *banner) {
    KindView *view = instanceKindView(parent);
    view->setBanner(banner);
    view->move(0, 0);
    view->awakeFromNib(); // its small frame is where it sits
    view->raise();
    return view;
}

// Measures the screen, puts the view in its closed state and connects the grid. Position the view
// first: the closed frame is taken from its current pos().
void KindView::awakeFromNib() {
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());
    m_smallFrame = QRect(pos(), QSize(m_mainBounds.width(), kBarHeight));
    // Sizes are scaled from a width of 320: a screen 400 wide gives 1.25, so a grid row of 44
    // becomes 55.
    m_ratio = m_mainBounds.width() / 320.0;

    // Height 0 is the closed grid; show animates it open from here.
    cv->setGeometry(0, kBarHeight, m_mainBounds.width(), 0);
    lbSelType->hide();
    setPullDownSelected(btn, false);
    imgL->setPixmap(Image::imageNamed("kind_left.png"));
    imgR->setPixmap(Image::imageNamed("kind_right.png"));
    setGeometry(m_smallFrame);

    cv->setDataSource(this);
    cv->setDelegate(this);
    mBtnArray.clear();
    cv->registerCell(QStringLiteral("SelTypeCell1"), [] { return new SelTypeCell1; });
    cv->registerCell(QStringLiteral("SelTypeCell2"), [] { return new SelTypeCell2; });

    // A second call keeps the existing dimming view, so a tap is not connected twice.
    if (!m_dimmingView) {
        m_dimmingView = new DimmingView(this);
        m_dimmingView->setColor(Qt::black);
        connect(m_dimmingView, &DimmingView::tapped, this, &KindView::tapClick);
    }
    m_dimmingView->setGeometry(m_mainBounds);
    m_dimmingView->setAlpha(0);
    m_dimmingView->hide();
    layoutBar();
}

void KindView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layoutBar();
}

// Places only the bar's parts, at a fixed height, so they stay put while show and hiddenCv animate
// the view's own height. The right end is a square for the arrow button, and the row gets the
// rest.
void KindView::layoutBar() {
    const int w = width();
    bgView->setGeometry(0, 0, w, kBarHeight);
    btn->setGeometry(w - kBarHeight, 0, kBarHeight, kBarHeight);
    sv->setGeometry(0, 0, w - kBarHeight, kBarHeight);
    imgL->setGeometry(0, 0, 12, kBarHeight);
    imgR->setGeometry(w - kBarHeight - 12, 0, 12, kBarHeight);
    lbSelType->setGeometry(kFirstX, 0, w - kBarHeight - kFirstX, kBarHeight);
}

// Counts 15 for each character plus 10 of padding: a name of three characters gets 55.
qreal KindView::buttonWidth(const QString &name) {
    return qreal(name.size()) * 15 + 10;
}

// Past a quarter of the screen, the button is brought to the middle: x 200, width 55 and screen
// 375 give 40, which puts its centre at 187.5. Nearer the start, it is moved to the left margin,
// so the first button gives 0.
qreal KindView::rowOffsetFor(qreal x, qreal width, qreal screenWidth) {
    if (x > screenWidth / 4)
        return x - screenWidth / 2 + width / 2;
    return x - kFirstX;
}

// Rounds up to full rows of three: 7 entries at ratio 1 need 3 rows, or 132. The cap keeps the bar
// and grid together within the screen's height.
qreal KindView::gridHeightFor(int count, qreal ratio, qreal screenHeight) {
    const qreal rows = std::ceil(count / 3.0);
    return std::min(rows * 44 * ratio, screenHeight - kBarHeight);
}

void KindView::reload(const QList<QObject *> &entries) {
    // An empty list builds nothing: the bar keeps what it shows.
    if (entries.isEmpty())
        return;
    setBtnWithArray(entries);
    arrDataSource = arrData;
    cv->reloadData();
}

void KindView::clearRow() {
    for (BtnSv *b : std::as_const(mBtnArray))
        delete b;
    mBtnArray.clear();
}

// Rebuilds the row from copies of the entries that the view owns, so selection marks never touch
// the caller's objects. An empty list changes nothing.
void KindView::setBtnWithArray(const QList<QObject *> &entries) {
    if (entries.isEmpty())
        return;
    const QList<QObject *> old = arrData;
    arrData.clear();
    for (const QObject *e : entries)
        if (QObject *kept = copyOf(e, this))
            arrData << kept;
    arrDataSource = arrData;
    // The old copies go only after both lists point to the new ones, so neither list holds a
    // deleted entry.
    qDeleteAll(old);
    const QList<QObject *> &kept = arrData;
    m_gridHeight = gridHeightFor(int(kept.size()), m_ratio, m_mainBounds.height());

    // A second list replaces the row: one button per current entry.
    clearRow();
    qreal x = kFirstX;
    qreal right = 0;
    for (int i = 0; i < kept.size(); ++i) {
        const QString name = nameOf(kept.at(i));
        auto *b = new BtnSv(sv->contentView());
        const qreal w = buttonWidth(name);
        b->setGeometry(QRectF(x, 0, w, kBarHeight).toRect());
        b->x = x;
        ButtonTitle::set(b, name);
        // The tag carries the entry's index; btnClick and refreshSelBtn rely on it to get from
        // button to entry.
        b->setProperty("tag", kTagBase + i);
        b->show();
        connect(b, &QPushButton::clicked, this, [this, b] { btnClick(b); });
        mBtnArray << b;
        right = x + w;
        sv->setContentSize({right + 40, qreal(kBarHeight)});
        // The step is the button's width plus 10, which leaves a gap of 10: after a
        // three-character name the next button starts 65 further on.
        x = x + name.size() * 15 + 20;
    }

    // With a banner, the entries whose id equals its category are only marked: the row is not
    // scrolled and setSelectKey is not called. If none matches, nothing gets selected here.
    // Without a banner the first entry is chosen as if clicked, which does set the key.
    if (m_banner) {
        for (int i = 0; i < kept.size(); ++i) {
            if (idOf(kept.at(i)) == m_banner->categoryid()) {
                mBtnArray.at(i)->setSelected(true);
                mBtnArray.at(i)->setTitleFontSize(17);
                setEntrySelected(kept.at(i), true);
            }
        }
        cv->reloadData();
    } else if (!mBtnArray.isEmpty()) {
        btnClick(mBtnArray.first());
    }
    // The height is rounded just as in show, so the open grid ends exactly at the bottom of this
    // frame.
    m_bigFrame = QRect(0, 0, m_mainBounds.width(), int(std::lround(m_gridHeight)) + kBarHeight);
}

// The common path for a choice from the row, from the grid or by default: it restyles the buttons,
// scrolls the row, marks the entry and sets the key. A null button is ignored.
void KindView::btnClick(BtnSv *button) {
    if (!button)
        return;
    for (BtnSv *b : std::as_const(mBtnArray)) {
        b->setSelected(false);
        b->setTitleFontSize(14);
    }
    button->setSelected(true);
    button->setTitleFontSize(17);

    const qreal offset = rowOffsetFor(button->x, button->width(), m_mainBounds.width());
    ViewAnimation::animate(kAnimationMs, {{sv, "contentOffset", QPointF(offset, 0)}});

    const int index = button->property("tag").toInt() - kTagBase;
    // The key and marks change only if the tag leads to a real entry; otherwise just the buttons'
    // look and the scroll position change.
    if (!arrData.isEmpty() && isEntry(arrData.first()) && index >= 0 && index < arrData.size()) {
        for (QObject *e : std::as_const(arrDataSource))
            setEntrySelected(e, false);
        QObject *chosen = arrData.at(index);
        setEntrySelected(chosen, true);
        setSelectKey(idOf(chosen));
    }
    cv->reloadData();
}

// The flag flips as soon as opening or closing starts, so a tap during the animation already
// reverses it.
void KindView::btnPullDownClick(QPushButton *button) {
    if (!pullDownSelected(button))
        show();
    else
        hiddenCv();
}

void KindView::show() {
    if (QWidget *super = parentWidget()) {
        // As a sibling just below this view, it can dim the rest of the parent while the bar and
        // grid stay bright. stackUnder needs the shared parent, and setParent hides a widget,
        // hence the show() afterwards.
        m_dimmingView->setParent(super);
        m_dimmingView->setGeometry(m_mainBounds);
        m_dimmingView->stackUnder(this);
        m_dimmingView->show();
    }
    setPullDownSelected(btn, true);
    const int w = m_mainBounds.width();
    const int h = int(std::lround(m_gridHeight));
    ViewAnimation::animate(kAnimationMs,
                           {{this, "geometry", m_bigFrame},
                            {opacityOf(sv), "opacity", 0.0},
                            {m_dimmingView, "alpha", 0.5},
                            {cv, "geometry", QRect(0, kBarHeight, w, h)}},
                           [this] {
                               // The row is hidden only once it has faded out; the label then
                               // takes its place.
                               sv->hide();
                               imgL->hide();
                               imgR->hide();
                               lbSelType->show();
                           });
    cv->reloadData();
}

void KindView::hiddenCv() {
    setPullDownSelected(btn, false);
    // Made visible before the animation starts, since show hid the row at its end and a hidden
    // widget would not be seen fading in.
    sv->show();
    imgL->show();
    imgR->show();
    lbSelType->hide();
    ViewAnimation::animate(kAnimationMs,
                           {{opacityOf(sv), "opacity", 1.0},
                            {m_dimmingView, "alpha", 0.0},
                            {cv, "geometry", QRect(0, kBarHeight, m_mainBounds.width(), 0)},
                            {this, "geometry", m_smallFrame}},
                           [this] {
                               setGeometry(m_smallFrame);
                               // Kept as a hidden child of the bar while the grid is closed.
                               m_dimmingView->hide();
                               m_dimmingView->setParent(this);
                           });
}

void KindView::tapClick() {
    hiddenCv();
}

// Changes only the buttons' look; the entries' marks and the key are left to the caller.
void KindView::refreshSelBtn(int index) {
    for (BtnSv *b : std::as_const(mBtnArray)) {
        const bool chosen = b->property("tag").toInt() == kTagBase + index;
        b->setSelected(chosen);
        b->setTitleFontSize(chosen ? 17 : 14);
    }
}

// Marks the first entry with this id without scrolling the row. An unknown key leaves the current
// choice as it is.
void KindView::showChosen(const QString &key) {
    for (int i = 0; i < arrData.size(); ++i) {
        if (!isEntry(arrData.at(i)) || idOf(arrData.at(i)) != key)
            continue;
        for (QObject *e : std::as_const(arrDataSource))
            setEntrySelected(e, false);
        setEntrySelected(arrData.at(i), true);
        refreshSelBtn(i);
        // Assigned directly, whereas btnClick goes through setSelectKey, so marking an entry this
        // way does not run the setter.
        m_selectKey = key;
        cv->reloadData();
        return;
    }
}

int KindView::numberOfSections(CollectionView *) {
    // The border is renewed whenever the grid asks for its sections; removing the old one first
    // keeps borders from piling up.
    CustomBorder::removeBottomBorder(bgView);
    CustomBorder::addBottomBorder(bgView);
    return 1;
}

int KindView::numberOfItems(CollectionView *, int) {
    return int(arrDataSource.size());
}

CollectionCell *KindView::cellForItem(CollectionView *collectionView, const IndexPath &indexPath) {
    // The cast holds because awakeFromNib registers this name with a factory for SelTypeCell2;
    // change both together.
    auto *cell =
        static_cast<SelTypeCell2 *>(collectionView->dequeueReusableCell(QStringLiteral("SelTypeCell2")));
    cell->reloadNewData(arrDataSource.value(indexPath.row));
    return cell;
}

QWidget *KindView::viewForSupplementaryElement(CollectionView *, const QString &kind, int) {
    if (kind != QLatin1String("footer"))
        return nullptr;
    return new QWidget;
}

QSizeF KindView::sizeForItem(CollectionView *, const IndexPath &) {
    // The height must match the row height in gridHeightFor, or the opened frame would no longer
    // fit its rows.
    return {(m_mainBounds.width() - 2) / 3.0, 44 * m_ratio};
}

QMarginsF KindView::insetForSection(CollectionView *, int) {
    return {};
}

// Three cells of (W − 2) / 3 leave 2 points: one between each pair.
qreal KindView::minimumLineSpacing(CollectionView *, int) {
    return 0;
}
qreal KindView::minimumInteritemSpacing(CollectionView *, int) {
    return 1;
}

QSizeF KindView::referenceSizeForFooter(CollectionView *, int) {
    return {qreal(m_mainBounds.width()), 20};
}

void KindView::didSelectItem(CollectionView *, const IndexPath &indexPath) {
    // A row without a button yields null, which btnClick ignores; the grid closes in either case.
    btnClick(mBtnArray.value(indexPath.row));
    hiddenCv();
}
