/*
 * Lays out the channel buttons and turns a tap into a share. A tap reaches share(), which asks the
 * subclass for fresh content through linkContent() and lets the button's tag pick the share kit,
 * the SMS composer or the pasteboard. The composer reports back to messageComposeViewController,
 * which releases it and calls smsSent() only for a sent message. Subclasses have to call
 * addShareButtons from their own viewDidLoad, since the base one only paints the page white.
 */
#include "store/ShareLinkViewController.h"

#include "platform/system/Pasteboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "services/AppShares.h"
#include "services/QQShare.h"
#include "services/SINAShare.h"
#include "services/ShareButton.h"
#include "services/WXShare.h"
#include "widgets/HUD.h"
#include "widgets/Looks.h"
#include "widgets/TipsView.h"

namespace {
// The order is the tag order: the entry at index i belongs to tag i + 1 and to the matching case
// in share(). Moving an entry without the others changes what a button does. The copy entry has no
// channel code.
const struct {
    const char *picture, *label, *code;
} kChannels[] = {{"share_weixin.png", "微信好友", "weixin"},
                 {"share_pengyouquan.png", "朋友圈", "wxfriends"},
                 {"share_qq.png", "QQ好友", "qq"},
                 {"share_qzone.png", "QQ空间", "qzone"},
                 {"share_weibo.png", "新浪微博", "sina"},
                 {"share_sms.png", "短信", "msm"},
                 {"share_copy.png", "复制", ""}};
} // namespace

ShareLinkViewController::ShareLinkViewController(QObject *parent) : BaseViewController(parent) {
    setHidesBottomBarWhenPushed(true);
}

QString ShareLinkViewController::channelCode(int tag) {
    if (tag < 1 || tag > 6)
        return {};
    return QString::fromLatin1(kChannels[tag - 1].code);
}

QString ShareLinkViewController::smsAddress(const QString &address) {
    if (address.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return address;
    return QStringLiteral("http://") + address;
}

void ShareLinkViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    Looks::fill(root, Qt::white);
}

QString ShareLinkViewController::noLinkMessage() {
    return QStringLiteral("暂无可分享的链接");
}

// The content is asked for at every tap, so it follows changes made since the page was drawn. A
// null sender counts as tag 0, which passes the link check and falls through to the default case.
void ShareLinkViewController::share(ShareButton *sender) {
    const LinkContent c = linkContent();
    const int tag = sender ? sender->tag() : 0;
    // A record without its address (a store not opened, an item without a link) shares nothing,
    // and says so rather than sending or copying an empty link.
    if (tag >= 1 && tag <= 7 && c.link.trimmed().isEmpty()) {
        HUD::msg(noLinkMessage());
        return;
    }
    switch (tag) {
    case 1:
        AppShares::wxShare()->sendLinkContent(0, c.title, c.description, c.icon, c.link, c.object);
        break;
    case 2:
        // The timeline card goes out with its own title and an empty description, so whatever has
        // to be read there must be in timelineTitle.
        AppShares::wxShare()->sendLinkContent(1, c.timelineTitle, QString(""), c.icon, c.link, c.object);
        break;
    case 3:
        AppShares::qqShare()->sendLinkContent(0, c.title, c.description, c.icon, c.link, c.object);
        break;
    case 4:
        AppShares::qqShare()->sendLinkContent(1, c.title, c.description, c.icon, c.link, c.object);
        break;
    case 5:
        AppShares::sinaShare()->sendLinkContent(1, c.title, c.description, c.icon, c.link, c.object);
        break;
    case 6:
        showMessageView(c.smsBody);
        break;
    case 7:
        copyLink(c.link);
        break;
    default:
        break;
    }
}

// Holds seven null pointers until addShareButtons has run.
QList<ShareButton *> ShareLinkViewController::shareButtons() const {
    return {b1, b2, b3, b4, b5, b6, b7};
}

void ShareLinkViewController::addShareButtons(int top) {
    ShareButton **fields[] = {&b1, &b2, &b3, &b4, &b5, &b6, &b7};
    // Four buttons of 60 leave five equal gaps. At a width of 320 the gap is (320 - 240) / 5 = 16,
    // so the columns start at 16, 92, 168 and 244, and the fifth button begins the second row at x
    // 16, 90 below the first.
    const int gap = (Screen::width() - 4 * 60) / 5;
    for (int i = 0; i < 7; ++i) {
        auto *button = new ShareButton(view());
        button->setTag(i + 1);
        // The labels are Chinese and need fromUtf8; the picture names are plain ASCII.
        button->setPicture(QString::fromLatin1(kChannels[i].picture), QString::fromUtf8(kChannels[i].label));
        button->move(gap + (i % 4) * (60 + gap), top + (i / 4) * 90);
        connect(button, &QAbstractButton::clicked, this, [this, button] { share(button); });
        *fields[i] = button;
    }
}

void ShareLinkViewController::copyLink(const QString &link) {
    Pasteboard::generalPasteboard()->setString(link);
    HUD::tips(QStringLiteral("链接复制成功！"));
}

void ShareLinkViewController::showTip(const QString &key) {
    TipsView::showInWindow(Application::sharedApplication()->keyWindow(), key,
                           QStringLiteral("share_tips.png"));
}

void ShareLinkViewController::showMessageView(const QString &body) {
    // A composer that is still open also blocks a second one, so m_compose never loses track of a
    // live controller.
    if (!MessageComposeViewController::canSendText() || m_compose)
        return;
    m_compose = new MessageComposeViewController;
    m_compose->setBody(body);
    m_compose->setMessageComposeDelegate(this);
    presentViewController(m_compose, true);
    m_compose->setTitle(QStringLiteral("短信分享"));
}

void ShareLinkViewController::messageComposeViewController(MessageComposeViewController *controller,
                                                           Result result) {
    controller->dismissViewControllerAnimated(false);
    // Deleted later rather than at once, because the controller may still be running the code that
    // made this call.
    controller->deleteLater();
    // Clearing the pointer lets the next tap open a new composer.
    if (controller == m_compose)
        m_compose = nullptr;
    if (result == Sent)
        smsSent();
}
