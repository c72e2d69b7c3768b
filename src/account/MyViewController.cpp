/*
 * Shows the stored user record at once and then asks the server for a newer one. viewDidLoad()
 * builds the labels, subscribes to record changes and starts the call; the reply goes into the
 * shared record through UserInfo::takeProfile(), and the change comes back to the labels through
 * fill(). The name panel and the authentication button occupy the same place, and fill() and
 * authSuccess() decide which of them is seen. The button leads to authentication, whose success is
 * announced by a notification.
 */
#include "account/MyViewController.h"

#include <QLabel>
#include <QPushButton>

#include "account/IdentityCardMask.h"
#include "framework/FeatureContract.h"
#include "framework/HearReply.h"
#include "framework/OneOffCall.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoChanges.h"
#include "framework/UserInfoRequest.h"
#include "platform/Observe.h"
#include "platform/image/ImageLoader.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "widgets/Looks.h"
#include "widgets/PlainLabel.h"

namespace {
QWidget *panel(QWidget *parent, const QRect &frame) {
    auto *w = new QWidget(parent);
    w->setGeometry(frame);
    Looks::fill(w, Qt::white);
    return w;
}
} // namespace

MyViewController::MyViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("我的资料"));
}

void MyViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    const int w = Screen::width();
    QWidget *head = panel(root, QRect(0, 15, w, 90));
    m_avatarView = new QLabel(head);
    m_avatarView->setGeometry(15, 15, 60, 60);
    m_avatarView->setScaledContents(true);
    m_shopnameView = PlainLabel::make(head, QRect(90, 12, w - 105, 22), 15, QColor());
    m_mobileView = PlainLabel::make(head, QRect(90, 36, w - 105, 20), 13, QColor());
    m_weixinView = PlainLabel::make(head, QRect(90, 58, w - 105, 20), 13, QColor());

    // Starts 15 below the head panel, which ends at 15 + 90 = 105. The button panel below has the
    // same frame, so exactly one of the two should be visible at a time.
    m_nameView = panel(root, QRect(0, 120, w, 64));
    m_realnameView = PlainLabel::make(m_nameView, QRect(15, 8, w - 30, 22), 15, QColor());
    m_cardidView = PlainLabel::make(m_nameView, QRect(15, 34, w - 30, 22), 13, QColor());
    m_buttonView = panel(root, QRect(0, 120, w, 64));
    m_authButton = new QPushButton(QStringLiteral("未实名认证，点击进行实名认证"), m_buttonView);
    m_authButton->setGeometry(15, 10, w - 30, 44);
    connect(m_authButton, &QPushButton::clicked, this, &MyViewController::auth);

    NotificationCenter::defaultCenter()->addObserver(this, Notifications::authSuccess,
                                                     [this](const Notification &n) { authSuccess(n); });
    // The record now and after every change, wherever it was made.
    UserInfoChanges::follow(this, [this](UserInfo *user) { fill(user); });
    // Asked last, so the stored record is already on screen while the reply is awaited.
    getUserInfo();
}

// Accepts a null user, as well as a user without an account or site; the missing values become
// empty strings, the authentication button is shown and the default picture is passed for the
// avatar.
void MyViewController::fill(UserInfo *user) {
    Account *account = user ? user->account() : nullptr;
    Site *site = user ? user->site() : nullptr;
    m_shopnameView->setText(QStringLiteral("我的店铺：%1").arg(site ? site->shopname() : QString()));
    const QString mobile = account ? account->mobile() : QString();
    const QString email = account ? account->email() : QString();
    // The mobile number wins when both are present; the e-mail address is shown only if there is
    // no number.
    if (!mobile.isEmpty())
        m_mobileView->setText(QStringLiteral("手机号：%1").arg(mobile));
    else if (!email.isEmpty())
        m_mobileView->setText(QStringLiteral("邮箱地址：%1").arg(email));
    m_weixinView->setText(QStringLiteral("微信号：%1").arg(account ? account->weixin() : QString()));

    const QString realname = account ? account->realname() : QString();
    // A non-empty name can only have come from an existing account, which is why the other branch
    // uses account without checking it again.
    if (realname.isEmpty()) {
        m_nameView->hide();
        m_buttonView->show();
    } else {
        m_nameView->show();
        m_buttonView->hide();
        m_realnameView->setText(QStringLiteral("真实姓名：%1").arg(realname));
        // mask() may give no result, and the label is written only when it does give one, so the
        // unmasked number is never put on screen.
        if (const auto masked = IdentityCardMask::mask(account->cardid()))
            m_cardidView->setText(QStringLiteral("身份证号：%1").arg(*masked));
    }
    ImageLoader::shared()->setImage(m_avatarView, account ? account->avatar() : QString(),
                                    Image::imageNamed(QStringLiteral("default_avatar.png")));
}

// Null until getUserInfo() has created the call, and also when the call's current request is of
// another type.
UserInfoRequest *MyViewController::userInfoRequest() const {
    return m_userInfoCall ? qobject_cast<UserInfoRequest *>(m_userInfoCall->request()) : nullptr;
}

void MyViewController::getUserInfo() {
    UserInfo *user = UserInfo::sharedInstance();
    // Without a signed-in record that has an openinfo, no request is made and the screen keeps
    // showing what it has.
    if (!user || !user->openinfo())
        return;
    // The call object is created once, owned by this screen and reused; renew() supplies the
    // request for each new asking.
    if (!m_userInfoCall)
        m_userInfoCall = new OneOffCall(this);
    UserInfoRequest *request = m_userInfoCall->renew<UserInfoRequest>();
    // The record tells the labels (UserInfoChanges); a change made after the call was asked stays.
    hearReply(
        request, m_userInfoCall->response(), this,
        [request](const QJsonObject &reply) { UserInfo::takeProfile(reply, request->askedAtUserChange()); },
        ReplySteps().quiet());
    // Sent after hearReply() has been set up, so the handler is in place before the request can
    // change state.
    m_userInfoCall->send();
}

void MyViewController::auth() {
    UserInfo *user = UserInfo::sharedInstance();
    // The name is looked up again at the click, so a record that gained one in the meantime does
    // not open authentication.
    const QString realname = user && user->account() ? user->account()->realname() : QString();
    if (isBlankString(realname))
        performSegueWithIdentifier(QStringLiteral("AuthViewController"));
}

// Switches the panels directly, using the name carried by the notification, without waiting for
// fill() to run on a changed record.
void MyViewController::authSuccess(const Notification &notification) {
    m_nameView->show();
    m_buttonView->hide();
    m_realnameView->setText(QStringLiteral("已身份认证：%1").arg(notification.object.toString()));
}
