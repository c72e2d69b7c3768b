/*
 * Builds the store header and keeps the sort choice in step with its two sort buttons. A click
 * goes to sort(), which repaints both buttons through markChosen() and assigns the value through
 * setSort(), which reports it. resetSort() and showSort() repaint the same way but write m_sort
 * directly, so no report goes out. The user's data comes in separately through displyUserInfo(),
 * and awakeFromNib() completes the look after construction.
 */
#include "store/MyShopHead.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include "framework/UserInfo.h"
#include "framework/util/CustomBorder.h"
#include "platform/image/ImageLoader.h"
#include "platform/system/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"

namespace {
// The sort button not chosen: the muted grey at half alpha.
const QColor kGrey = Palette::withAlpha(Palette::mutedText, 128);

QLabel *label(QWidget *parent, const QRect &frame, int pixelSize, const QColor &color,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto *l = new QLabel(parent);
    // QLabel would otherwise detect rich text by itself and render markup found in a store name or
    // slogan.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(frame);
    l->setAlignment(align);
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    return l;
}

QPushButton *button(QWidget *parent, const QString &title, const QRect &frame, const QString &name) {
    auto *b = new QPushButton(title, parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setGeometry(frame);
    QFont font = b->font();
    font.setPixelSize(13);
    b->setFont(font);
    return b;
}

// Sets the colour in the palette and in the style sheet. The sheet replaces the widget's former
// one, so a repaint leaves nothing of the last colour.
void paintBackground(QWidget *w, const QColor &color) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Button, color);
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setStyleSheet(
        QStringLiteral("background-color: %1; color: white; border: none;").arg(Palette::css(color)));
}
} // namespace

MyShopHead::MyShopHead(QWidget *parent) : QWidget(parent) {
    const int w = Screen::width();
    // The background's height follows from the width: w = 375 gives 196.87, cut to 196. The rows
    // below are placed from this value.
    const int bgH = int(w / 1.9048);
    Looks::fill(this, Qt::white);

    img = new PictureView(this);
    img->setGeometry(0, 0, w, bgH);
    img->setContentMode(PictureView::ScaleAspectFill);
    img->setObjectName(QStringLiteral("img"));
    imgBlack = new PictureView(this);
    // Darkens the lowest 80 pixels towards the bottom, behind the white name and slogan.
    imgBlack->setGeometry(0, bgH - 80, w, 80);
    imgBlack->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 "
                                           "rgba(0,0,0,0), stop:1 rgba(0,0,0,140));"));
    btnSet =
        button(this, QStringLiteral("更换背景"), QRect(w - 84, bgH - 34, 74, 24), QStringLiteral("btnSet"));
    btnSet->setStyleSheet(QStringLiteral("color: white; border: 1px solid white; border-radius: 3px;"));

    imgIcon = new PictureView(this);
    imgIcon->setGeometry(15, bgH - 80, 64, 64);
    imgIcon->setContentMode(PictureView::ScaleAspectFill);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    // An invisible button of the avatar's size, created after it and so stacked above it, takes
    // the clicks. It has no title, hence the accessible name.
    btnIcon = button(this, QString(), imgIcon->geometry(), QStringLiteral("btnIcon"));
    btnIcon->setAccessibleName(QStringLiteral("更换店铺头像"));
    btnIcon->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    lbShopTitle = label(this, QRect(90, bgH - 76, w - 190, 22), 16, Qt::white);
    lbShopTitle->setObjectName(QStringLiteral("lbShopTitle"));
    lbSign = label(this, QRect(90, bgH - 50, w - 190, 18), 12, Qt::white);
    lbSign->setObjectName(QStringLiteral("lbSign"));

    const int third = w / 3;
    v1 = new QWidget(this);
    v1->setGeometry(0, bgH, third, 50);
    v2 = new QWidget(this);
    v2->setGeometry(third, bgH, third, 50);
    v3 = new QWidget(this);
    // The last pane takes what the integer division leaves over: w = 320 gives 106, 106 and 108.
    v3->setGeometry(2 * third, bgH, w - 2 * third, 50);
    imgWechat = new PictureView(v1);
    imgWechat->setGeometry(8, 17, 16, 16);
    imgWechat->setPixmap(Image::imageNamed(QStringLiteral("wechat.png")));
    imgWechat->hide();
    lbWechat = label(v1, QRect(28, 0, third - 32, 50), 12, Palette::secondaryText);
    lbWechat->setObjectName(QStringLiteral("lbWechat"));
    lbNum = label(v2, QRect(0, 4, third, 24), 16, Palette::orange, Qt::AlignCenter);
    // lbNum stays empty until a page tells the count: never a zero for a store not read yet.
    lbNum->setObjectName(QStringLiteral("lbNum"));
    label(v2, QRect(0, 28, third, 18), 11, Palette::mutedText, Qt::AlignCenter)
        ->setText(QStringLiteral("商品"));
    btnShare =
        button(v3, QStringLiteral("分享"), QRect(0, 0, v3->width() / 2, 50), QStringLiteral("btnShare"));
    btnReview =
        button(v3, QStringLiteral("预览"), QRect(v3->width() / 2, 0, v3->width() - v3->width() / 2, 50),
               QStringLiteral("btnReview"));

    vBtn = new QWidget(this);
    vBtn->setGeometry(10, bgH + 58, w - 20, 34);
    // Without a selector the radius also reaches both sort buttons, whose own sheets set none.
    vBtn->setStyleSheet(QStringLiteral("border-radius: 2px;"));
    btnNew =
        button(vBtn, QStringLiteral("最新"), QRect(0, 0, vBtn->width() / 2, 34), QStringLiteral("btnNew"));
    btnPrice = button(vBtn, QStringLiteral("价格"),
                      QRect(vBtn->width() / 2, 0, vBtn->width() - vBtn->width() / 2, 34),
                      QStringLiteral("btnPrice"));
    btnNew->setProperty("tag", 1);
    btnPrice->setProperty("tag", 2);
    for (QPushButton *b : {btnNew, btnPrice}) {
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, b] {
            // A checkable button flips itself on a click; the sort decides what is chosen.
            b->setChecked(!b->isChecked());
            sort(b);
        });
    }
    // Needs both sort buttons to exist, since markChosen() writes to them.
    resetSort();
    // The sort bar ends at bgH + 58 + 34 = bgH + 92, which leaves a margin of 10 below it.
    resize(w, bgH + 102);
}

MyShopHead *MyShopHead::instanceMyShopHeard() {
    return Nib::load<MyShopHead>(QStringLiteral("MyShopHead"));
}

// The constructor does not call this: until it runs, the avatar has no round frame and the panes
// have no borders.
void MyShopHead::awakeFromNib() {
    // Half the height makes a circle: 64 pixels give a radius of 32, which the button above the
    // avatar gets too.
    const qreal radius = imgIcon->height() / 2.0;
    imgIcon->look().cornerRadius = radius;
    imgIcon->look().masksToBounds = true;
    imgIcon->look().borderColor = Qt::white;
    imgIcon->look().borderWidth = 2;
    imgIcon->update();
    btnIcon->setStyleSheet(
        QStringLiteral("background: transparent; border: none; border-radius: %1px;").arg(radius));
    // The pane borders are put off by a second instead of being added within this call.
    Timer::singleShot(1000, this, [this] { addBord(); });
}

// The user, the account and the site may each be null: the texts they would give become empty, and
// the picture loader gets an empty address along with the default picture. The goods count is not
// touched here.
void MyShopHead::displyUserInfo(UserInfo *userInfo) {
    const Account *account = userInfo ? userInfo->account() : nullptr;
    const Site *site = userInfo ? userInfo->site() : nullptr;
    ImageLoader::shared()->setImage(imgIcon, account ? account->avatar() : QString(),
                                    Image::imageNamed(QStringLiteral("default_avatar.png")));
    ImageLoader::shared()->setImage(img, site ? site->bgurl() : QString(),
                                    Image::imageNamed(QStringLiteral("default_bg.png")));
    lbShopTitle->setText(site ? site->shopname() : QString());
    lbSign->setText(site ? site->slogan() : QString());
    // The WeChat icon stands only in front of an id.
    const QString weixin = account ? account->weixin() : QString();
    lbWechat->setText(weixin);
    imgWechat->setHidden(weixin.isEmpty());
}

// The checked states come first because the price title is chosen by them: the arrow shows only
// while the price is the chosen sort. setChecked() does not emit clicked, so this cannot lead back
// into sort().
void MyShopHead::markChosen(QPushButton *chosen, QPushButton *other) {
    chosen->setChecked(true);
    other->setChecked(false);
    paintBackground(chosen, Palette::orange);
    paintBackground(other, kGrey);
    btnPrice->setText(btnPrice->isChecked() ? m_priceSelectedTitle : QStringLiteral("价格"));
}

// From "new", the first tap on the price gives "priceasc" with "价格↑", the second "pricedesc" with
// "价格↓", the third "priceasc" again. After "最新" was chosen in between, the price starts rising
// again, as m_sort is then "new". A null sender or another tag changes nothing.
void MyShopHead::sort(QAbstractButton *sender) {
    const int tag = sender ? sender->property("tag").toInt() : 0;
    if (tag == 1) {
        markChosen(btnNew, btnPrice);
        setSort(QStringLiteral("new"));
    } else if (tag == 2) {
        const bool wasAsc = m_sort == QLatin1String("priceasc");
        // Set before markChosen(), which copies this title to the button.
        m_priceSelectedTitle = wasAsc ? QStringLiteral("价格↓") : QStringLiteral("价格↑");
        markChosen(btnPrice, btnNew);
        setSort(wasAsc ? QStringLiteral("pricedesc") : QStringLiteral("priceasc"));
    }
}

void MyShopHead::resetSort() {
    m_priceSelectedTitle = QStringLiteral("价格↑");
    markChosen(btnNew, btnPrice);
    m_sort = QStringLiteral("new");
}

void MyShopHead::showSort(const QString &sort) {
    // Any value but the two price sorts, an empty one included, shows "最新" as chosen, yet m_sort
    // keeps the value as given. After "pricedesc" is put back, the next tap on the price gives
    // "priceasc".
    const bool price = sort == QLatin1String("priceasc") || sort == QLatin1String("pricedesc");
    if (price)
        m_priceSelectedTitle =
            sort == QLatin1String("priceasc") ? QStringLiteral("价格↑") : QStringLiteral("价格↓");
    markChosen(price ? btnPrice : btnNew, price ? btnNew : btnPrice);
    m_sort = sort;
}

void MyShopHead::addBord() {
    for (QWidget *v : {v1, v2, v3})
        CustomBorder::addRightBorder(v);
}
