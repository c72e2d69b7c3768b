#include "framework/Response.h"

#include "framework/BaseViewModel.h"
#include "framework/ModelMapper.h"
#include "framework/Request.h"

void Response::initModelFromDictionary(const QJsonObject &reply) {
    setSuccess(ModelMapper::toBool(reply.value(QStringLiteral("success"))));
    setMsg(ModelMapper::toText(reply.value(QStringLiteral("msg"))));
    setState(ModelMapper::toVariant(reply.value(QStringLiteral("state"))));
}

void Response::initModelFailed(const Request *request) {
    setSuccess(false);
    // After a transport failure the code is none: it never comes from an earlier reply.
    const bool refused = request && request->state() == Request::Refused;
    setErrorcode(refused ? ModelMapper::toVariant(request->output().value(QStringLiteral("errorcode")))
                         : QVariant());
    setMsg(request ? request->discription() : QString());
}

void Response::initModelFailed(const Request *request, BaseViewModel *viewModel) {
    initModelFailed(request);
    if (!viewModel)
        return;
    viewModel->setSuccess(success());
    viewModel->setErrorcode(errorcode());
    viewModel->setMsg(msg());
}
