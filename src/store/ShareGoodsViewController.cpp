/*
 * Draws a card for one goods item and supplies the texts that the base class sends when a channel
 * button is tapped. setGoods stores a private copy, viewDidLoad fills the card from it once, and
 * linkContent reads it again at each tap. The item therefore has to be set before the view loads:
 * a later one changes what is shared but not what is drawn. Without an item every field reads as
 * empty, and the base class then refuses to share for want of a link.
 */
#include "store/ShareGoodsViewController.h"

#include <QLabel>

#include "framework/FeatureContract.h"
#include "framework/UserInfo.h"
#include "framework/util/ShownNumber.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "services/ShareButton.h"
#include "services/TShare.h"
#include "widgets/LabelText.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

ShareGoodsViewController::ShareGoodsViewController(QObject *parent) : ShareLinkViewController(parent) {
    setTitle(QStringLiteral("分享商品"));
}

void ShareGoodsViewController::setGoods(const Goods *goods) {
    // The copy is taken before the old item is deleted, so handing in the pointer that goods()
    // returned still works.
    Goods *kept = Model::copyOf(goods, this);
    delete m_goods;
    m_goods = kept;
}

// Takes a pointer to a Goods getter, so the test for a missing item stands in one place and
// callers need none of their own.
QString ShareGoodsViewController::field(QString (Goods::*read)() const) const {
    return m_goods ? (m_goods->*read)() : QString();
}

QString ShareGoodsViewController::amountField(QString (Goods::*read)() const) const {
    return ShownNumber::plainAmount(field(read));
}

void ShareGoodsViewController::setCommissionLine(QLabel *label, const QString &commission) {
    // Without an amount the sentence promises a commission, not a lone "￥".
    if (commission.isEmpty()) {
        LabelText(QStringLiteral("分享给您的朋友购买，将赚取佣金！")).applyTo(label);
        return;
    }
    // The "￥" sits at position 13 of the line.
    LabelText text(QStringLiteral("分享给您的朋友购买，将赚取￥%1的佣金！").arg(commission));
    // The red run covers the "￥" as well as the amount, hence the + 1: "12.50" colours 6
    // characters from position 13.
    text.setColor(13, commission.size() + 1, Qt::red);
    text.applyTo(label);
}

QString ShareGoodsViewController::goodsSmsBody() const {
    // Both values go in through one arg call, so a title that itself holds "%2" is not filled with
    // the link.
    return QStringLiteral("大家都说这件宝贝很不错，%1，%2").arg(field(&Goods::title), field(&Goods::linkurl));
}

void ShareGoodsViewController::viewDidLoad() {
    ShareLinkViewController::viewDidLoad();
    QWidget *root = view();
    const int w = Screen::width();
    imgView = new QLabel(root);
    imgView->setGeometry(15, 15, 90, 90);
    imgView->setScaledContents(true);
    advertisenameLabel = PlainLabel::make(root, QRect(115, 15, w - 130, 18), 12, Palette::mutedText);
    titleLabel = PlainLabel::make(root, QRect(115, 35, w - 130, 40), 14, Palette::text);
    titleLabel->setWordWrap(true);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Price and commission share the space right of the picture in equal halves. At a width of 320
    // each gets 95: the price runs from 115 to 210 and the commission from 210 to 305.
    priceLabel = PlainLabel::make(root, QRect(115, 80, (w - 130) / 2, 22), 15, QColor(255, 85, 51));
    commissionLabel =
        PlainLabel::make(root, QRect(115 + (w - 130) / 2, 80, (w - 130) / 2, 22), 13, Palette::secondaryText);
    commissionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shareLabel = new QLabel(root);
    shareLabel->setGeometry(15, 118, w - 30, 22);
    QFont font = shareLabel->font();
    font.setPixelSize(13);
    shareLabel->setFont(font);
    addShareButtons(160);

    ImageLoader::shared()->setImage(imgView, field(&Goods::imageurl));
    advertisenameLabel->setText(field(&Goods::advdesc));
    titleLabel->setText(field(&Goods::title));
    priceLabel->setText(ShownNumber::amount(QStringLiteral("￥%1"), amountField(&Goods::price)));
    // A commission the store's row calls unknown ("佣金:不详": none, or zero) promises no amount.
    const QString commission =
        ShownNumber::isZeroOrNone(field(&Goods::commission)) ? QString() : amountField(&Goods::commission);
    commissionLabel->setText(ShownNumber::amount(QStringLiteral("￥%1"), commission));
    setCommissionLine(shareLabel, commission);
}

void ShareGoodsViewController::viewDidAppear(bool animated) {
    ShareLinkViewController::viewDidAppear(animated);
    showTip(DefaultsKeys::shareGoodsTips);
}

ShareLinkViewController::LinkContent ShareGoodsViewController::linkContent() {
    UserInfo *user = UserInfo::sharedInstance();
    LinkContent c;
    c.title = user && user->site() ? user->site()->shopname() : QString();
    c.description = field(&Goods::title);
    c.timelineTitle = c.description;
    c.icon = field(&Goods::imageurl);
    c.link = field(&Goods::linkurl);
    c.smsBody = goodsSmsBody();
    // The pointer stays this screen's own, and the next setGoods deletes it.
    c.object = m_goods;
    return c;
}

void ShareGoodsViewController::smsSent() {
    TShare hook;
    // Runs only after the composer reports Sent. "msm" is spelled as in the base class's channel
    // table.
    hook.saveShare(field(&Goods::itemid), field(&Goods::title), field(&Goods::imageurl),
                   QStringLiteral("msm"));
}
