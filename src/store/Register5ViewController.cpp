/*
 * Shows the form for opening a store and sends its two entries through the view model's request.
 * The answer returns through the observer set in viewDidLoad(): a success posts the notification
 * and then dismisses the navigation. The finish button's lock ties the two ends together, as
 * btnfinishClick() sets it before sending and refuses to run while it is set.
 */
#include "store/Register5ViewController.h"

#include <QEvent>
#include <QLineEdit>

#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "framework/SubmitLock.h"
#include "framework/UserInfo.h"
#include "framework/util/FormRows.h"
#include "platform/Observe.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "store/SiteEditRequest.h"
#include "store/SiteEditViewModel.h"
#include "widgets/FieldLift.h"
#include "widgets/FormChain.h"
#include "widgets/HUD.h"
#include "widgets/RLoginButton.h"

Register5ViewController::Register5ViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("开店"));
}

// Null if the view model is absent or of another type. viewDidLoad() and btnfinishClick() rely on
// createViewModel() having run.
SiteEditViewModel *Register5ViewController::siteEditViewModel() const {
    return qobject_cast<SiteEditViewModel *>(viewModel());
}

void Register5ViewController::createViewModel() {
    setViewModel(SceneModel::create<SiteEditViewModel>(this));
}

void Register5ViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    const int w = Screen::width();

    QWidget *panel = FormRows::panel(root, QRect(0, 20, w, 100));
    m_shopnameView = FormRows::field(panel, QStringLiteral("请输入店铺名称"), QRect(20, 5, w - 40, 40),
                                     QStringLiteral("shopnameView"));
    FormRows::separator(panel, 20, 50);
    m_invitecodeView = FormRows::field(panel, QStringLiteral("邀请码（选填）"), QRect(20, 55, w - 40, 40),
                                       QStringLiteral("invitecodeView"));
    // Lets eventFilter() see the fields gain focus, from where the view is lifted.
    for (QLineEdit *edit : {m_shopnameView, m_invitecodeView})
        edit->installEventFilter(this);

    m_btnfinish = new RLoginButton(QRect(20, 140, w - 40, 44), root);
    m_btnfinish->setObjectName(QStringLiteral("btnfinish"));
    m_btnfinish->setText(QStringLiteral("完成"));
    connect(m_btnfinish, &QPushButton::clicked, this, [this] { btnfinishClick(); });
    new FormChain(this, {m_shopnameView, m_invitecodeView, m_btnfinish});

    SiteEditViewModel *vm = siteEditViewModel();
    // Only a success is handled here; on false the form stays as it is, with the entries kept.
    observe(vm->siteEditResponse(), &Response::successChanged, this, [this](bool success) {
        if (success)
            siteEditSucceeded();
    });
    unlockWhenSent(m_btnfinish, vm->siteEditRequest());
}

void Register5ViewController::btnfinishClick() {
    // One call at a time: a second tap could post the announcement twice or lose the grant.
    if (m_btnfinish->isLock())
        return;
    if (isBlankString(m_shopnameView->text())) {
        HUD::msg(QStringLiteral("请输入店铺名称！"));
        m_shopnameView->setFocus();
        return;
    }
    SiteEditViewModel *vm = siteEditViewModel();
    SiteEditRequest *request = vm->siteEditRequest();
    UserInfo *user = UserInfo::sharedInstance();
    // Without a user, open info or account, the ids go out as empty strings.
    request->setOpenid(user && user->openinfo() ? user->openinfo()->openid() : QString());
    request->setMemberid(user && user->account() ? user->account()->memberid() : QString());
    // Sent as typed: the blank test above does not trim the name.
    request->setShopname(m_shopnameView->text());
    // A null text is replaced by an empty one that is not null, so the request never gets a null
    // invite code from here.
    request->setInvitecode(m_invitecodeView->text().isNull() ? QStringLiteral("") : m_invitecodeView->text());
    // Locked before the send, so that an unlock arriving during the send is not overwritten
    // afterwards.
    m_btnfinish->setIsLock(true);
    vm->SEND_NO_CACHE_ACTION(request);
}

void Register5ViewController::siteEditSucceeded() {
    // The request has put the name in the record; the server keeps slogan and WeChat id.
    SiteEditViewModel *vm = siteEditViewModel();
    // Posted before the dismissal, while this controller is still in place. Without a navigation
    // controller the notification still goes out.
    editSiteSuccess(UserInfo::sharedInstance(), vm->hashb(), vm->hbamount());
    if (NavigationController *nav = navigationController())
        nav->dismissViewControllerAnimated(true);
}

void Register5ViewController::editSiteSuccess(UserInfo *userInfo, const QVariant &hashb,
                                              const QVariant &hbamount) {
    // Stored as a QObject pointer, so a receiver has to read that type and cast it back to
    // UserInfo.
    QVariantMap info{{QStringLiteral("userInfo"), QVariant::fromValue<QObject *>(userInfo)}};
    // An invalid value leaves its key out, so receivers can tell a missing value from a zero or
    // false one, which is valid and does go in.
    if (hashb.isValid())
        info.insert(QStringLiteral("hashb"), hashb);
    if (hbamount.isValid())
        info.insert(QStringLiteral("hbamount"), hbamount);
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::registerSiteSuccess, info);
}

void Register5ViewController::textFieldDidBeginEditing(QLineEdit *textField) {
    FieldLift::liftAbove(view(), viewFrame(), textField);
}

bool Register5ViewController::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn) {
        // The comparison proves that the object is one of the two line edits, which makes the
        // static cast valid.
        if (watched == m_shopnameView || watched == m_invitecodeView)
            textFieldDidBeginEditing(static_cast<QLineEdit *>(watched));
    }
    // The event is passed on to the base class, so the field still gets its focus.
    return BaseViewController::eventFilter(watched, event);
}
