/*
 * Supplies the binding-specific parts of the shared SMS step: the number, the two calls and the
 * ending. viewDidLoad takes the number from the hand-over record and connects the view model's
 * code id and responses to the base class. sendSmsRequest asks for a code, submit joins the code
 * with the outside account's entries from the record, and finish announces the signed-in user
 * before dismissing the flow.
 */
#include "account/Binding2ViewController.h"

#include "account/Binding2ViewModel.h"
#include "account/BindingRequest.h"
#include "account/SmsRequest.h"
#include "framework/FeatureContract.h"
#include "framework/UserInfo.h"
#include "platform/Observe.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

Binding2ViewController::Binding2ViewController(QObject *parent) : SmsStepViewController(parent) {
    setTitle(QStringLiteral("绑定手机"));
}

Binding2ViewModel *Binding2ViewController::bindingModel() const {
    return qobject_cast<Binding2ViewModel *>(viewModel());
}

void Binding2ViewController::createViewModel() {
    setViewModel(SceneModel::create<Binding2ViewModel>(this));
}

void Binding2ViewController::viewDidLoad() {
    SmsStepViewController::viewDidLoad();
    // Read once, so the code request and the binding use the same number even if the record
    // changes later. With no record or no entry it is empty.
    m_mobile = m_mDic ? m_mDic->value(QStringLiteral("strMobile")).toString() : QString();
    Binding2ViewModel *vm = bindingModel();
    observe(vm, &Binding2ViewModel::smsidChanged, this, [this](const QVariant &id) { takeSmsid(id); });
    watch(vm->bindingResponse(), vm->smsResponse());
}

void Binding2ViewController::sendSmsRequest() {
    Binding2ViewModel *vm = bindingModel();
    vm->smsRequest()->setMobile(m_mobile);
    vm->SEND_NO_CACHE_ACTION(vm->smsRequest());
}

void Binding2ViewController::submit(const QString &code) {
    Binding2ViewModel *vm = bindingModel();
    BindingRequest *request = vm->bindingRequest();
    const QVariantMap dic = m_mDic ? *m_mDic : QVariantMap();
    // A missing entry leaves its field unset, so it is not sent.
    auto text = [&dic](const char *key) { return dic.contains(key) ? dic.value(key).toString() : QString(); };
    request->setMobile(m_mobile);
    request->setSmsid(smsid());
    request->setSmscode(code);
    request->setAccessToken(text("accessToken"));
    // Passed on as a QVariant rather than converted to a number: a missing entry stays invalid
    // instead of turning into 0.
    request->setLoginType(dic.value(QStringLiteral("loginType")));
    request->setOpenId(text("openId"));
    request->setUid(text("uid"));
    vm->SEND_NO_CACHE_ACTION(request);
}

void Binding2ViewController::finish() {
    // Both optional values are left invalid, so the notification carries only "userInfo".
    editSiteSuccess(UserInfo::sharedInstance(), {}, {});
    if (NavigationController *nav = navigationController())
        nav->dismissViewControllerAnimated(true);
}

void Binding2ViewController::editSiteSuccess(UserInfo *userInfo, const QVariant &hashb,
                                             const QVariant &hbamount) {
    // The user is stored as a QObject pointer, so a receiver must take it out as QObject * and
    // cast it back to UserInfo.
    QVariantMap info{{QStringLiteral("userInfo"), QVariant::fromValue<QObject *>(userInfo)}};
    // The test is for presence, not truth: a value of false or 0 is still valid and is added,
    // while a default QVariant is left out.
    if (hashb.isValid())
        info.insert(QStringLiteral("hashb"), hashb);
    if (hbamount.isValid())
        info.insert(QStringLiteral("hbamount"), hbamount);
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::registerSiteSuccess, info);
}
