#include "account/FindPasswordViewController.h"

#include <QEvent>
#include <QLineEdit>

#include "account/FindPasswordModel.h"
#include "account/FindPasswordRequest.h"
#include "account/FormChecker.h"
#include "account/FormField.h"
#include "account/FormRules.h"
#include "account/SmsCodeButton.h"
#include "account/SmsCountdown.h"
#include "account/SmspRequest.h"
#include "framework/Response.h"
#include "framework/SubmitLock.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/system/Timer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimation.h"
#include "widgets/FieldLift.h"
#include "widgets/FormChain.h"
#include "widgets/RLoginButton.h"

FindPasswordViewController::FindPasswordViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("找回密码"));
}

FindPasswordModel *FindPasswordViewController::model() const {
    return qobject_cast<FindPasswordModel *>(viewModel());
}

void FindPasswordViewController::createViewModel() {
    setViewModel(SceneModel::create<FindPasswordModel>(this));
}

void FindPasswordViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    // The code button keeps its width at the right margin; the number field takes the rest.
    constexpr int codeWidth = 105;
    m_mobileView = FormField::create(root, 20, QStringLiteral("请输入手机号码"), false, codeWidth + 10);
    m_btnSmsid = new SmsCodeButton(root);
    m_btnSmsid->setGeometry(m_mobileView->geometry().right() + 11, 27, codeWidth, 30);
    m_valcode = FormField::create(root, 74, QStringLiteral("请输入验证码"));
    m_userpwd = FormField::create(root, 128, QStringLiteral("请输入新密码（至少6位）"), true);
    m_userpwd1 = FormField::create(root, 182, QStringLiteral("请再次输入新密码"), true);
    m_btnNext = new RLoginButton(FormField::row(246), root);
    m_btnNext->setText(QStringLiteral("确定"));
    m_countdown = new SmsCountdown(m_btnSmsid, this);

    connect(m_btnSmsid, &QPushButton::clicked, this, &FindPasswordViewController::getSmsid);
    connect(m_btnNext, &QPushButton::clicked, this, &FindPasswordViewController::next);
    lockWhileSending(m_btnNext, model()->findPasswordRequest());
    for (QLineEdit *field : {m_mobileView, m_valcode, m_userpwd, m_userpwd1})
        field->installEventFilter(this);
    // Return after the number asks for the code, as its button does, while the button is free.
    new FormChain(this, {m_mobileView, m_btnSmsid, m_valcode, m_userpwd, m_userpwd1, m_btnNext});

    FindPasswordModel *vm = model();
    // Only a reply changes these responses; their first values say nothing yet.
    connect(vm->findPasswordResponse(), &Response::successChanged, this, [this](bool success) {
        if (success && navigationController())
            navigationController()->popViewControllerAnimated(true);
    });
    connect(vm->smspResponse(), &Response::successChanged, this, [this](bool success) {
        if (!success)
            stopRepeatingTimer();
    });
    observe(vm, &FindPasswordModel::smsidChanged, this, [this](const QVariant &smsid) {
        if (smsid.isValid() && integerValue(smsid) > 0)
            m_smsid = QString::number(integerValue(smsid));
    });
}

void FindPasswordViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // No countdown runs on for a screen that has gone.
    if (m_countdown->isRunning())
        stopRepeatingTimer();
}

int FindPasswordViewController::times() const {
    return m_countdown ? m_countdown->times() : 0;
}

Timer *FindPasswordViewController::repeatingTimer() const {
    return m_countdown ? m_countdown->timer() : nullptr;
}

void FindPasswordViewController::getSmsid() {
    if (!FormChecker::passes(FormRules::findPasswordCode(), {{QStringLiteral("mobileView"), m_mobileView}}))
        return;
    m_mobile = m_mobileView->text();
    startRepeatingTimer();
    model()->smspRequest()->setMobile(m_mobile);
    model()->SEND_NO_CACHE_ACTION(model()->smspRequest());
}

void FindPasswordViewController::next() {
    // One submission at a time: a second tap or Return waits for the reply.
    if (model()->findPasswordRequest()->sending())
        return;
    const QHash<QString, QLineEdit *> fields{{QStringLiteral("valcode"), m_valcode},
                                             {QStringLiteral("userpwd"), m_userpwd},
                                             {QStringLiteral("userpwd1"), m_userpwd1}};
    if (!FormChecker::passes(FormRules::findPasswordSubmit(), fields, {{QStringLiteral("smsid"), m_smsid}}))
        return;
    // The number the code was sent to, whatever the field says now.
    FindPasswordRequest *request = model()->findPasswordRequest();
    request->setMobile(m_mobile);
    request->setPassword(m_userpwd->text());
    request->setValcode(m_valcode->text());
    request->setSmsid(m_smsid);
    model()->SEND_NO_CACHE_ACTION(request);
}

// The countdown is the SMS screens' shared one: "剩下120秒" at once, then one step a second.
void FindPasswordViewController::startRepeatingTimer() {
    m_countdown->start();
}

void FindPasswordViewController::stopRepeatingTimer() {
    m_countdown->stop();
}

void FindPasswordViewController::timerFireMethod() {
    m_countdown->fire();
}

bool FindPasswordViewController::textFieldShouldBeginEditing(QLineEdit *field) {
    // The last field sits low; the view goes up a little so the keyboard leaves it visible.
    if (field == m_userpwd1) {
        const QRect frame = view()->geometry();
        ViewAnimation::animateFrame(
            view(),
            FieldLift::keepFieldsBelowBar(view(), viewFrame(), QRect(0, -10, frame.width(), frame.height())),
            300);
    }
    return true;
}

bool FindPasswordViewController::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto *field = qobject_cast<QLineEdit *>(watched))
            textFieldShouldBeginEditing(field);
    }
    return BaseViewController::eventFilter(watched, event);
}
