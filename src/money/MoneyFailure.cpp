/*
 * Fills the response from the failed request, then substitutes a fixed text if that request
 * brought no message of its own.
 */
#include "money/MoneyFailure.h"

#include "framework/BaseViewModel.h"
#include "framework/Request.h"
#include "framework/Response.h"

namespace MoneyFailure {

void fill(Response *response, const Request *request, BaseViewModel *viewModel) {
    response->initModelFailed(request, viewModel);
    const QJsonValue msg = request->output().value(QStringLiteral("msg"));
    // Judged by the request itself, not by the response's message: a refusal needs a non-empty msg
    // in its output, other failures an error description.
    const bool ownText = request->state() == Request::Refused
                             ? request->hasOutput() && !msg.isUndefined() && !msg.isNull() &&
                                   !msg.toVariant().toString().isEmpty()
                             : !request->error().localizedDescription.isEmpty();
    if (ownText)
        return;
    const QString text = QStringLiteral("服务器响应无效。");
    response->setMsg(text);
    if (viewModel)
        viewModel->setMsg(text);
}

} // namespace MoneyFailure
