#include "framework/Response.h"

#include "framework/BaseViewModel.h"
#include "framework/ModelMapper.h"
#include "framework/Request.h"
#include "framework/util/ShownNumber.h"
#include "platform/VariantValue.h"

// `success` is set last: whoever observes it reads the message and code of the same reply.
void Response::initModelFromDictionary(const QJsonObject &reply) {
    setMsg(reasonOf(reply));
    setState(ModelMapper::toVariant(reply.value(QStringLiteral("state"))));
    setSuccess(ModelMapper::toBool(reply.value(QStringLiteral("success"))));
}

void Response::initModelFailed(const Request *request) {
    // After a transport failure the code is none: it never comes from an earlier reply.
    const bool refused = request && request->state() == Request::Refused;
    QVariant code =
        refused ? ModelMapper::toVariant(request->output().value(QStringLiteral("errorcode"))) : QVariant();
    // "Signed in no longer" about a session that has since ended (a call sent before this
    // sign-in, or for the account before) must not end the one that is signed in now, nor tell
    // its user to sign in: such a failure has nothing to say.
    const bool aboutAnEndedSession = endsSession(code) && request->sentInAnotherSession();
    if (aboutAnEndedSession)
        code = QVariant();
    setErrorcode(code);
    setMsg(request && !aboutAnEndedSession ? request->discription() : QString());
    setSuccess(false);
}

QString Response::reasonOf(const QJsonObject &reply) {
    const QJsonValue msg = reply.value(QStringLiteral("msg"));
    return msg.isString() ? ModelMapper::toText(msg) : QString();
}

bool Response::endsSession(const QVariant &errorcode) {
    // Read as strictly as the unread counts: "1e3", "1abc", 1.5 or true is a refusal like any other.
    return ShownNumber::isCount(errorcode) && integerValue(errorcode) == 1;
}

void Response::initModelFailed(const Request *request, BaseViewModel *viewModel) {
    initModelFailed(request);
    if (!viewModel)
        return;
    viewModel->setErrorcode(errorcode());
    viewModel->setMsg(msg());
    viewModel->setSuccess(success());
}
