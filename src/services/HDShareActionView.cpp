/*
 * Builds a sheet of share buttons and sends the kept activity through the channel whose button was
 * clicked. The tag on each button is the link between the channel table, the layout loop and the
 * switch in btnClick(). WeChat, QQ and Weibo go through the shared wrappers with a Share record,
 * and copying goes to the pasteboard. SMS opens a compose screen on the given view controller and
 * is reported only once that screen says the message was sent.
 */
#include "services/HDShareActionView.h"

#include <QLabel>

#include "platform/system/Pasteboard.h"
#include <QPainter>

#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "services/AppShares.h"
#include "services/Huodong.h"
#include "services/QQShare.h"
#include "services/SINAShare.h"
#include "services/Share.h"
#include "services/ShareButton.h"
#include "services/WXShare.h"
#include "widgets/HUD.h"

namespace {
// One row per button; the order of the rows is the order on the sheet, while the tag alone decides
// what a click does.
struct Channel {
    int tag;
    const char *picture;
    const char *label;
};
const Channel kChannels[] = {
    {HDShareActionView::WeChat, "share_weixin.png", "微信"},
    {HDShareActionView::Timeline, "share_pengyouquan.png", "朋友圈"},
    {HDShareActionView::QQ, "share_qq.png", "QQ"},
    {HDShareActionView::QZone, "share_qzone.png", "QQ空间"},
    {HDShareActionView::Weibo, "share_weibo.png", "微博"},
    {HDShareActionView::SMS, "share_sms.png", "短信"},
    {HDShareActionView::Copy, "share_copy.png", "复制链接"},
};
} // namespace

HDShareActionView::HDShareActionView(QWidget *parent) : ActionContent(parent) {
    const int width = Screen::width();
    img = new QLabel(this);
    lbTitle = new QLabel(this);
    lbTime = new QLabel(this);
    lbText = new QLabel(this);
    // Keeps markup in a text from being drawn as rich text.
    for (QLabel *label : {lbTitle, lbTime, lbText})
        label->setTextFormat(Qt::PlainText);
    // Four buttons a row, spread over the width.
    const int gap = (width - 4 * 60) / 5;
    int i = 0;
    for (const Channel &c : kChannels) {
        auto *button = new ShareButton(this);
        button->setPicture(c.picture, QString::fromUtf8(c.label));
        button->setTag(c.tag);
        // At a width of 320 the gap is (320 - 240) / 5 = 16. The fifth button has i = 4, so it
        // starts the second row at x = 16, y = 16 + 86 = 102.
        button->move(gap + (i % 4) * (60 + gap), 16 + (i / 4) * 86);
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnClick(button); });
        arrBtn << button;
        ++i;
    }
    // Room for two rows, enough for the seven channels; an eighth still fits, a ninth would need a
    // third row.
    resize(width, 16 + 2 * 86 + 8);
}

void HDShareActionView::setHuodong(const Huodong *huodong) {
    // Copied before the old one is deleted, so passing the sheet's own activity back in works.
    Huodong *kept = Model::copyOf(huodong, this);
    delete m_huodong;
    m_huodong = kept;
}

HDShareActionView::~HDShareActionView() {
    // The compose screen can outlive the sheet and must not call back into a destroyed delegate.
    if (m_compose)
        m_compose->setMessageComposeDelegate(nullptr);
}

HDShareActionView *HDShareActionView::instanceHDShareActionView() {
    return new HDShareActionView;
}

void HDShareActionView::btnClick(QAbstractButton *sender) {
    // Without an activity there is nothing to share, so a click before setHuodong() does nothing.
    if (!sender || !m_huodong)
        return;
    const Huodong *hd = m_huodong;
    const QString sms = QStringLiteral("很不错的翠羽坊活动，来自朋友的推荐，%1").arg(hd->shareurl());
    Share share;
    share.setUuid(hd->id());
    share.setTitle(hd->title());
    share.setImgsrc(hd->shareimgurl());
    switch (sender->property("tag").toInt()) {
    case WeChat:
    case Timeline:
        // The first argument picks the target inside the wrapper: 0 for WeChat, 1 for the
        // timeline. QQ and QZone follow the same pattern.
        AppShares::wxShare()->sendLinkContent(sender->property("tag").toInt() == WeChat ? 0 : 1, hd->ltitle(),
                                              hd->content(), hd->shareimgurl(), hd->shareurl(), share);
        break;
    case QQ:
    case QZone:
        AppShares::qqShare()->sendLinkContent(sender->property("tag").toInt() == QQ ? 0 : 1, hd->ltitle(),
                                              hd->content(), hd->shareimgurl(), hd->shareurl(), share);
        break;
    case Weibo:
        AppShares::sinaShare()->sendLinkContent(1, hd->ltitle(), hd->content(), hd->shareurl(), share);
        break;
    case SMS:
        showMessageView(sms);
        break;
    case Copy:
        Pasteboard::generalPasteboard()->setString(hd->shareurl());
        HUD::tips(QStringLiteral("链接复制成功！"));
        break;
    default:
        break;
    }
}

void HDShareActionView::showMessageView(const QString &message) {
    // Ends silently if the device cannot send texts or the presenting view controller is unset or
    // already destroyed.
    if (!MessageComposeViewController::canSendText() || !m_vc)
        return;
    // Taken now because setHuodong() may replace the activity while the compose screen is open;
    // the report must name the one that was sent.
    if (m_huodong) {
        m_smsId = m_huodong->id();
        m_smsTitle = m_huodong->title();
        m_smsImage = m_huodong->shareimgurl();
    }
    auto *compose = new MessageComposeViewController;
    compose->setBody(message);
    compose->setMessageComposeDelegate(this);
    compose->setTitle(QStringLiteral("短信分享"));
    m_compose = compose;
    m_vc->presentViewController(compose, true);
}

void HDShareActionView::messageComposeViewController(MessageComposeViewController *controller,
                                                     Result result) {
    controller->dismissViewControllerAnimated(false);
    // Deferred, since the controller may still be running the code that made this call.
    controller->deleteLater();
    if (result == Sent) {
        TShare hook;
        hook.saveShare(m_smsId, m_smsTitle, m_smsImage, "msm");
    }
}

// The sheet draws its own white panel (the bottom sheet leaves contents unfilled).
void HDShareActionView::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), Qt::white);
}
