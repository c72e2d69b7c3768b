/*
 * Runs a form that has a code sent to a phone number, counts down on the button that asks for
 * another, and submits the code typed. The subclass supplies the number, the two requests and the
 * step after success. It calls watch() once the base has loaded the view, since watch() uses the
 * widgets made there, attaches the observers and asks for the first code. The id of the code sent
 * comes in through takeSmsid() and is checked together with the typed code in next().
 */
#include "account/SmsStepViewController.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "account/FormChecker.h"
#include "account/SmsCodeButton.h"
#include "account/SmsCountdown.h"
#include "framework/Response.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "widgets/FieldLift.h"
#include "widgets/FormChain.h"
#include "widgets/Looks.h"
#include "widgets/RLoginButton.h"
#include "widgets/TypedTextLimit.h"

SmsStepViewController::SmsStepViewController(QObject *parent) : BaseViewController(parent) {}

// The countdown is made in viewDidLoad(); before that this gives 0 and repeatingTimer() gives
// null.
int SmsStepViewController::times() const {
    return m_countdown ? m_countdown->times() : 0;
}

Timer *SmsStepViewController::repeatingTimer() const {
    return m_countdown ? m_countdown->timer() : nullptr;
}

void SmsStepViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    const int w = Screen::width();

    auto *hint = new QLabel(QStringLiteral("验证码已发送至"), root);
    hint->setTextFormat(Qt::PlainText);
    hint->setGeometry(20, 20, 110, 30);
    m_lbMobile = new QLabel(root);
    m_lbMobile->setTextFormat(Qt::PlainText);
    m_lbMobile->setGeometry(130, 20, w - 150, 30);

    auto *panel = new QWidget(root);
    panel->setGeometry(0, 60, w, 50);
    Looks::fill(panel, Qt::white);
    m_valcode = new QLineEdit(panel);
    TypedTextLimit::apply(m_valcode);
    m_valcode->setObjectName(QStringLiteral("valcode"));
    m_valcode->setPlaceholderText(QStringLiteral("请输入验证码"));
    m_valcode->setFrame(false);
    // On a width of 375 the field runs from 20 to 245 and the code button from 255 to 360.
    m_valcode->setGeometry(20, 5, w - 150, 40);
    QFont font = m_valcode->font();
    font.setPixelSize(15);
    m_valcode->setFont(font);
    m_valcode->installEventFilter(this);

    m_btnSmsid = new SmsCodeButton(panel);
    m_btnSmsid->setGeometry(w - 120, 8, 105, 34);
    connect(m_btnSmsid, &QPushButton::clicked, this, [this] { getSmsid(); });
    m_countdown = new SmsCountdown(m_btnSmsid, this);

    m_btnNext = new RLoginButton(QRect(20, 130, w - 40, 44), root);
    // The title comes from a virtual method, which reaches the subclass here but would not from
    // this class's constructor.
    m_btnNext->setText(submitTitle());
    connect(m_btnNext, &QPushButton::clicked, this, [this] { next(); });
    new FormChain(this, {m_valcode, m_btnNext});
}

void SmsStepViewController::watch(Response *result, Response *sms) {
    observe(result, &Response::successChanged, this, [this](bool success) {
        // The lock goes on success and failure alike, so a refused code can be corrected and sent
        // again.
        m_btnNext->setIsLock(false);
        if (success)
            finish();
    });
    // After a success the countdown runs on and holds back another request; a failure ends it, so
    // the user can ask again at once.
    observe(sms, &Response::successChanged, this, [this](bool success) {
        if (!success)
            stopRepeatingTimer();
    });
    observe(m_btnNext, &RLoginButton::isLockChanged, this,
            [this](bool locked) { m_btnNext->setEnabled(!locked); });
    // The observers are in place before getSmsid() sends the request, so even an immediate answer
    // is seen.
    m_lbMobile->setText(mobileNumber());
    getSmsid();
}

void SmsStepViewController::takeSmsid(const QVariant &smsid) {
    // A later code replaces the id only when its reply named one.
    const qint64 id = integerValue(smsid);
    if (id > 0)
        m_smsid = QString::number(id);
}

void SmsStepViewController::getSmsid() {
    // The countdown starts first: it disables the button before the request goes out, and a
    // failure that comes back at once still finds a countdown to stop.
    startRepeatingTimer();
    sendSmsRequest();
}

void SmsStepViewController::startRepeatingTimer() {
    m_countdown->start();
}

void SmsStepViewController::stopRepeatingTimer() {
    m_countdown->stop();
}

void SmsStepViewController::timerFireMethod() {
    m_countdown->fire();
}

void SmsStepViewController::next() {
    // Locked from the tap until the reply: Return does nothing meanwhile.
    if (m_btnNext->isLock())
        return;
    m_btnNext->setIsLock(true);
    if (!FormChecker::passes(FormRules::smsStep(), {{QStringLiteral("valcode"), m_valcode}},
                             {{QStringLiteral("smsid"), m_smsid}})) {
        // No request goes out after a failed check, so no reply would ever release the lock.
        m_btnNext->setIsLock(false);
        return;
    }
    submit(m_valcode->text());
}

void SmsStepViewController::textFieldDidBeginEditing(QLineEdit *textField) {
    FieldLift::liftAbove(view(), viewFrame(), textField);
}

bool SmsStepViewController::eventFilter(QObject *watched, QEvent *event) {
    // The event is only looked at and still goes on to the base, so the field takes the focus as
    // usual.
    if (watched == m_valcode && event->type() == QEvent::FocusIn)
        textFieldDidBeginEditing(m_valcode);
    return BaseViewController::eventFilter(watched, event);
}

void SmsStepViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // Stopping enables the button and emits stopped() even without a timer, hence the check first.
    if (m_countdown->isRunning())
        stopRepeatingTimer();
}
