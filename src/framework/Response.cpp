#include "framework/Response.h"

#include "framework/BaseViewModel.h"
#include "framework/ModelMapper.h"
#include "framework/Request.h"

// `success` is set last: whoever observes it reads the message and code of the same reply.
void Response::initModelFromDictionary(const QJsonObject &reply) {
    setMsg(ModelMapper::toText(reply.value(QStringLiteral("msg"))));
    setState(ModelMapper::toVariant(reply.value(QStringLiteral("state"))));
    setSuccess(ModelMapper::toBool(reply.value(QStringLiteral("success"))));
}

void Response::initModelFailed(const Request *request) {
    // After a transport failure the code is none: it never comes from an earlier reply.
    const bool refused = request && request->state() == Request::Refused;
    setErrorcode(refused ? ModelMapper::toVariant(request->output().value(QStringLiteral("errorcode")))
                         : QVariant());
    setMsg(request ? request->discription() : QString());
    setSuccess(false);
}

void Response::initModelFailed(const Request *request, BaseViewModel *viewModel) {
    initModelFailed(request);
    if (!viewModel)
        return;
    viewModel->setErrorcode(errorcode());
    viewModel->setMsg(msg());
    viewModel->setSuccess(success());
}
