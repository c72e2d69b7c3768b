/*
 * Fills in the registration side of the SMS step. The base screen runs the form, the countdown and
 * the lock, and calls back here to send the code, to submit it and to move on. Loading the view
 * sends the first code at once, so setReg() has to come before that.
 */
#include "account/Register4ViewController.h"

#include "account/Register.h"
#include "account/RegisterModel.h"
#include "account/RegisterRequest.h"
#include "account/SmsRequest.h"
#include "platform/Observe.h"
#include "platform/ui/StoryboardSegue.h"

Register4ViewController::Register4ViewController(QObject *parent) : SmsStepViewController(parent) {
    setTitle(QStringLiteral("填写验证码"));
}

RegisterModel *Register4ViewController::registerModel() const {
    return qobject_cast<RegisterModel *>(viewModel());
}

void Register4ViewController::createViewModel() {
    setViewModel(SceneModel::create<RegisterModel>(this));
}

void Register4ViewController::viewDidLoad() {
    SmsStepViewController::viewDidLoad();
    RegisterModel *vm = registerModel();
    // This has to stand before watch(), which sends the first code request: the id in its reply
    // needs a listener.
    observe(vm, &RegisterModel::smsidChanged, this, [this](const QVariant &id) { takeSmsid(id); });
    watch(vm->registerResponse(), vm->smsResponse());
}

QString Register4ViewController::mobileNumber() const {
    // The pointer is a guarded one to an object the first step made; if that object is gone, the
    // number is empty rather than read from freed memory.
    return m_reg ? m_reg->mobile() : QString();
}

void Register4ViewController::sendSmsRequest() {
    RegisterModel *vm = registerModel();
    vm->smsRequest()->setMobile(mobileNumber());
    vm->SEND_NO_CACHE_ACTION(vm->smsRequest());
}

void Register4ViewController::submit(const QString &code) {
    // The base has checked the form and taken the lock before it calls this; the change of the
    // response's success releases the lock again.
    RegisterModel *vm = registerModel();
    RegisterRequest *request = vm->registerRequest();
    request->setMobile(mobileNumber());
    request->setUserpwd(m_reg ? m_reg->userpwd() : QString());
    request->setValcode(code);
    request->setSmsid(smsid());
    vm->SEND_NO_CACHE_ACTION(request);
}

void Register4ViewController::finish() {
    performSegueWithIdentifier(QStringLiteral("Register5ViewController"), this);
}

void Register4ViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    // The open-store step reads the shared user record itself: nothing is handed over.
    Q_UNUSED(segue);
    Q_UNUSED(sender);
}
