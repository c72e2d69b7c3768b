/*
 * Shares the signed-in user's store, with all its texts read from the shared user record instead
 * of a copy. viewDidLoad draws the card from the record once, while linkContent and smsSent read
 * it again when they run, so a share can carry newer values than the card shows. The helpers below
 * give an empty string when the user, site or account is missing. An empty store domain makes the
 * base class stop with its message before anything is sent.
 */
#include "store/ShareShopViewController.h"

#include <QLabel>

#include "framework/FeatureContract.h"
#include "framework/UserInfo.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "services/ShareButton.h"
#include "services/TShare.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

namespace {
QString shopname() {
    UserInfo *user = UserInfo::sharedInstance();
    return user && user->site() ? user->site()->shopname() : QString();
}
QString slogan() {
    UserInfo *user = UserInfo::sharedInstance();
    return user && user->site() ? user->site()->slogan() : QString();
}
QString sitedomain() {
    UserInfo *user = UserInfo::sharedInstance();
    return user && user->site() ? user->site()->sitedomain() : QString();
}
QString avatar() {
    UserInfo *user = UserInfo::sharedInstance();
    return user && user->account() ? user->account()->avatar() : QString();
}
} // namespace

ShareShopViewController::ShareShopViewController(QObject *parent) : ShareLinkViewController(parent) {
    setTitle(QStringLiteral("分享店铺"));
}

QString ShareShopViewController::storeTitle() {
    // Both values are put in by one arg call, so a store name containing "%2" is not replaced by
    // the slogan. An empty slogan leaves the dash standing after the name.
    return QStringLiteral("%1 - %2").arg(shopname(), slogan());
}

QString ShareShopViewController::storeDescription() {
    return QStringLiteral("%1，很不错的翠羽坊，来自朋友的推荐").arg(shopname());
}

QString ShareShopViewController::storeSmsBody() {
    // The address is plain text here, so it gets a scheme in front when it has none. The link in
    // linkContent is passed on as the record holds it.
    return QStringLiteral("%1，很不错的翠羽坊，来自朋友的推荐，%2").arg(shopname(), smsAddress(sitedomain()));
}

void ShareShopViewController::viewDidLoad() {
    ShareLinkViewController::viewDidLoad();
    QWidget *root = view();
    const int w = Screen::width();
    avatarView = new QLabel(root);
    avatarView->setGeometry(20, 20, 60, 60);
    avatarView->setScaledContents(true);
    shopnameView = PlainLabel::make(root, QRect(92, 24, w - 112, 24), 16, Palette::text);
    sloganView = PlainLabel::make(root, QRect(92, 52, w - 112, 22), 13, Palette::mutedText);
    addShareButtons(110);

    shopnameView->setText(shopname());
    sloganView->setText(slogan());
    ImageLoader::shared()->setImage(avatarView, avatar(), Image::imageNamed("default_avatar.png"));
}

void ShareShopViewController::viewDidAppear(bool animated) {
    ShareLinkViewController::viewDidAppear(animated);
    showTip(DefaultsKeys::shareTips);
}

ShareLinkViewController::LinkContent ShareShopViewController::linkContent() {
    LinkContent c;
    c.title = storeTitle();
    c.description = storeDescription();
    // The base class sends the timeline no description, so the descriptive sentence serves as the
    // title there.
    c.timelineTitle = c.description;
    c.icon = avatar();
    c.link = sitedomain();
    c.smsBody = storeSmsBody();
    return c;
}

void ShareShopViewController::smsSent() {
    TShare hook;
    // A store has no goods item, so "0" stands where the goods screen passes its item id.
    hook.saveShare(QStringLiteral("0"), storeTitle(), avatar(), QStringLiteral("msm"));
}
