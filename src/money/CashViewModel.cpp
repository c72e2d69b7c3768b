#include "money/CashViewModel.h"

#include <QCoreApplication>

#include "framework/HearReply.h"
#include "framework/Response.h"
#include "money/CashRequest.h"
#include "widgets/HUD.h"

void CashViewModel::loadSceneModel() {
    BaseViewModel::loadSceneModel();
    m_cashRequest = Request::create<CashRequest>(this);
    m_cashResponse = Response::response(this);
    hearReply(
        m_cashRequest, m_cashResponse, this,
        [](const QJsonObject &) { HUD::msg(QStringLiteral("提现成功！")); }, ReplySteps().whenFailed([this] {
            // No reply read: whether the application was taken is not known.
            if (m_cashRequest->state() == Request::TransportFailure || !m_cashRequest->hasOutput()) {
                const QString text = QString::fromUtf8(kUnknownOutcome);
                m_cashResponse->setMsg(text);
                setMsg(text);
            }
        }));
}

bool CashViewModel::applying() const {
    return m_cashRequest->sending();
}

bool CashViewModel::apply(const QString &bankid, const QString &amount) {
    // A second tap never sends it again nor aborts it: the first may have reached the server.
    if (applying())
        return false;
    m_cashRequest->setBankid(bankid);
    m_cashRequest->setAmount(amount);
    SEND_NO_CACHE_ACTION(m_cashRequest);
    return true;
}

void CashViewModel::outliveScreenIfApplying() {
    if (!applying())
        return;
    setParent(QCoreApplication::instance());
    // Connected after the observer that shows the outcome, so it runs once that is done.
    connect(m_cashRequest, &Request::stateChanged, this, [this](int) {
        if (!applying())
            deleteLater();
    });
}
