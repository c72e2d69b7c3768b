/*
 * Asks the server whether a withdrawal can start and turns the reply or refusal into one outcome,
 * sent through finished(). The running flag is raised just before sending and dropped when the
 * call settles, so a second start() in between sends nothing. leadOn() is static and uses none of
 * this state: the receiver of finished() passes it the outcome and balance.
 */
#include "services/CashStateCheck.h"

#include "framework/BaseViewController.h"
#include "framework/HearReply.h"
#include "framework/ModelMapper.h"
#include "framework/OneOffCall.h"
#include "framework/Response.h"
#include "platform/VariantValue.h"
#include "services/CheckCashRequest.h"
#include "widgets/HUD.h"

namespace {
// The server's refusal for an application still pending.
const QString kPending = QStringLiteral("已存在未处理的提现申请！");
} // namespace

CashStateCheck::CashStateCheck(QObject *owner) : QObject(owner), m_call(new OneOffCall(this)) {}

bool CashStateCheck::start() {
    if (m_running)
        return false;
    CheckCashRequest *request = m_call->renew<CheckCashRequest>();
    hearReply(
        request, m_call->response(), this,
        [this](const QJsonObject &reply) {
            // Any count other than 0 means a bound card; the balance is handed on as text.
            if (integerValue(ModelMapper::toVariant(reply.value(QStringLiteral("bankcount")))) != 0)
                emit finished(Open, ModelMapper::toText(reply.value(QStringLiteral("balance"))));
            else
                emit finished(AddCardFirst, {});
        },
        ReplySteps()
            .quiet()
            .whenSending(HUD::wait1)
            .whenSettled([this] {
                HUD::finished1();
                m_running = false;
            })
            // A pending application and an ended sign-in lead on; any other failure is shown.
            .whenFailed([this] {
                Response *response = m_call->response();
                // The pending case is known only by its message, so kPending must equal the
                // server's text exactly. With any other wording the refusal would fall through to
                // the branches below.
                if (response->msg() == kPending) {
                    emit finished(Pending, {});
                } else if (Response::endsSession(response->errorcode())) {
                    emit finished(SignIn, {});
                } else {
                    HUD::error(response);
                    emit finished(Failed, {});
                }
            }));
    // Raised before send(), so that a call settling inside send() leaves the flag false instead of
    // stuck at true.
    m_running = true;
    m_call->send();
    return true;
}

void CashStateCheck::leadOn(ViewController *from, Outcome outcome, const QString &balance) {
    switch (outcome) {
    case Open:
        from->performSegueWithIdentifier(QStringLiteral("CashViewController"), balance);
        break;
    case Pending:
        // The word "cash" travels in the argument that carries the balance for Open.
        from->performSegueWithIdentifier(QStringLiteral("CashViewController"), QStringLiteral("cash"));
        break;
    case AddCardFirst:
        from->performSegueWithIdentifier(QStringLiteral("BankAddViewController"),
                                         static_cast<QObject *>(from));
        break;
    case SignIn:
        BaseViewController::signOut(from);
        break;
    // Nothing to open: the error was already displayed before the outcome was emitted.
    case Failed:
        break;
    }
}
