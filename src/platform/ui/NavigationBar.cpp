/*
 * Paints a navigation bar and arranges its items around a centred title. A change of item, item
 * content, size or tint runs layoutItems, which hides what was shown before and places everything
 * again from m_item. The built-in back button only emits backPressed; changing the screen stack is
 * left to whoever listens. paintBackground also serves the surrounding container, which continues
 * the same background above the bar.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

NavigationBar::Appearance &NavigationBar::appearance() {
    static Appearance look = [] {
        Appearance a;
        a.titleFont.setPixelSize(17);
        a.titleFont.setBold(true);
        a.itemFont.setPixelSize(16);
        return a;
    }();
    return look;
}

namespace {
QPixmap drawnBackArrow(const QColor &color) {
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(6, 11), QPointF(14, 19)}));
    return pm;
}
} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), m_back(new QPushButton(this)), m_titleLabel(new QLabel(this)) {
    // The colours and title font are copied from the shared look here, so later changes to it do
    // not reach them on an existing bar; the back button picture is looked up again at each
    // layout.
    const Appearance &look = appearance();
    m_tintColor = look.tintColor;
    m_barTintColor = look.barTintColor;
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(look.titleFont);
    m_titleLabel->setStyleSheet(QString("color: %1;").arg(look.titleColor.name()));
    m_back->setFlat(true);
    m_back->setAccessibleName(QStringLiteral("返回"));
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setStyleSheet("QPushButton { border: none; background: transparent; }");
    m_back->hide();
    connect(m_back, &QPushButton::clicked, this, &NavigationBar::backPressed);
    resize(375, Height);
}

void NavigationBar::setTintColor(const QColor &color) {
    m_tintColor = color;
    layoutItems();
}

void NavigationBar::setBarTintColor(const QColor &color) {
    m_barTintColor = color;
    update();
    // The parent paints the strip above the bar with this bar's background, so it has to be
    // redrawn along with it.
    if (parentWidget())
        parentWidget()->update();
}

void NavigationBar::setBackgroundImage(const QPixmap &image) {
    m_background = image;
    update();
    if (parentWidget())
        parentWidget()->update();
}

void NavigationBar::setShadowImage(const QPixmap &image) {
    m_shadow = image;
    // Remembered apart from the picture, because setting a null picture is meaningful: it removes
    // the hairline, whereas a bar that was never given one draws the default grey line.
    m_hasShadowImage = true;
    update();
}

void NavigationBar::setTranslucent(bool translucent) {
    m_translucent = translucent;
    update();
    if (parentWidget())
        parentWidget()->update();
}

void NavigationBar::setTopItem(NavigationItem *item, bool hasBackItem) {
    if (m_item != item) {
        // Without this, a screen that is no longer on top would still trigger layouts when its
        // item changes.
        if (m_item)
            disconnect(m_item, nullptr, this, nullptr);
        m_item = item;
        if (item)
            connect(item, &NavigationItem::changed, this, &NavigationBar::layoutItems);
    }
    m_hasBack = hasBackItem;
    layoutItems();
}

NavigationItem *NavigationBar::topItem() const {
    return m_item;
}

void NavigationBar::paintBackground(QPainter &p, const QRect &rect) const {
    if (!m_background.isNull()) {
        p.drawPixmap(rect, m_background);
        return;
    }
    QColor c = m_barTintColor;
    if (m_translucent)
        c.setAlphaF(c.alphaF() * 0.85);
    p.fillRect(rect, c);
}

void NavigationBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintBackground(p, rect());
    const QRect line(0, height() - 1, width(), 1);
    if (m_hasShadowImage) {
        if (!m_shadow.isNull())
            p.drawPixmap(line, m_shadow);
    } else {
        p.fillRect(line, QColor(0, 0, 0, 50));
    }
}

bool NavigationBar::pressBack() {
    // A left item takes the place of the back button, so when there is one the back button is not
    // tried, even if the item turns out to be disabled, hidden or without a button.
    if (BarButtonItem *left = m_item ? m_item->leftBarButtonItem() : nullptr) {
        QWidget *v = left->barView();
        auto *button = qobject_cast<QAbstractButton *>(v);
        // The item's view may be a plain container; the press then goes to the first button found
        // inside it.
        if (!button)
            button = v->findChild<QAbstractButton *>();
        if (!left->isEnabled() || !button || !button->isEnabled() || !v->isVisibleTo(this))
            return false;
        button->click();
        return true;
    }
    if (m_back->isHidden())
        return false;
    m_back->click();
    return true;
}

bool NavigationBar::hasBack() const {
    return (m_item && m_item->leftBarButtonItem()) || !m_back->isHidden();
}

void NavigationBar::resizeEvent(QResizeEvent *) {
    layoutItems();
}

void NavigationBar::layoutItems() {
    // These are guarded pointers, since an item's view may have been destroyed since the last
    // layout.
    for (const auto &w : m_shown)
        if (w)
            w->hide();
    m_shown.clear();
    m_titleLabel->hide();
    m_back->hide();
    if (!m_item)
        return;
    const int h = height();
    int leftEdge = 8;
    int rightEdge = width() - 8;

    BarButtonItem *left = m_item->leftBarButtonItem();
    if (left) {
        QWidget *v = left->barView();
        // Changing a widget's parent hides it, so show has to come after setParent.
        v->setParent(this);
        v->move(leftEdge, (h - v->height()) / 2);
        v->show();
        v->raise();
        m_shown << v;
        leftEdge += v->width() + 4;
    } else if (m_hasBack && !m_item->hidesBackButton()) {
        const Appearance &look = appearance();
        const QPixmap arrow =
            look.backButtonImage.isNull() ? drawnBackArrow(m_tintColor) : look.backButtonImage;
        m_back->setIcon(arrow);
        m_back->setIconSize(arrow.size().boundedTo(QSize(60, 40)));
        // The button starts at the bar's left edge, x = 0, and is 44 wide to give a larger target
        // than the arrow; leftEdge then becomes 52.
        m_back->setGeometry(leftEdge - 8, 0, 44, h);
        m_back->show();
        m_back->raise();
        leftEdge += 44;
    }
    if (BarButtonItem *right = m_item->rightBarButtonItem()) {
        QWidget *v = right->barView();
        v->setParent(this);
        v->move(rightEdge - v->width(), (h - v->height()) / 2);
        v->show();
        v->raise();
        m_shown << v;
        rightEdge -= v->width() + 4;
    }
    // The title is centred on the bar, narrowed only as far as the items need.
    const int half = qMax(0, qMin(width() / 2 - leftEdge, rightEdge - width() / 2));
    // half is the smaller free distance from the bar's middle to the items on either side, never
    // negative. At width 375 with no left item and a right item 60 wide, the edges are 8 and 303,
    // so half = min(187 - 8, 303 - 187) = 116 and a text title spans 71 to 303.
    if (QWidget *tv = m_item->titleView()) {
        tv->setParent(this);
        const int w = qMin(tv->width(), 2 * half);
        tv->setGeometry((width() - w) / 2, (h - tv->height()) / 2, w, tv->height());
        tv->show();
        m_shown << tv;
    } else if (!m_item->title().isEmpty()) {
        m_titleLabel->setText(m_item->title());
        m_titleLabel->setGeometry(width() / 2 - half, 0, 2 * half, h);
        m_titleLabel->show();
    }
}
