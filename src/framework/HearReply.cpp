#include "framework/HearReply.h"

#include <QPointer>

#include "framework/BaseViewController.h"
#include "framework/BaseViewModel.h"
#include "framework/Request.h"
#include "framework/Response.h"
#include "platform/Observe.h"
#include "widgets/HUD.h"

namespace {
// A failure that reached a screen not on screen is asked again when it is next shown, whether
// or not the call shows its failures (HUD::error says nothing off screen).
void markOffScreenFailure(QObject *owner) {
    for (QObject *o = owner; o; o = o->parent())
        if (auto *screen = qobject_cast<BaseViewController *>(o)) {
            if (!OffScreenFailureListener::inSight(screen))
                screen->failedOffScreen();
            return;
        }
}

void takeFailure(Request *request, Response *response, QObject *owner, const ReplySteps &steps) {
    response->initModelFailed(request, qobject_cast<BaseViewModel *>(owner));
    const QVariant code = response->errorcode();
    const bool signIn = steps.signInScreen && Response::endsSession(code);
    // The failure step may start the next call, which can take this one's response with it.
    QPointer<Response> kept(response);
    QPointer<ViewController> over(steps.signInScreen);
    markOffScreenFailure(owner);
    if (steps.onFailed)
        steps.onFailed();
    if (steps.showsFailure && kept)
        HUD::error(kept);
    if (signIn && over)
        BaseViewController::signOut(over);
}
} // namespace

QMetaObject::Connection hearReply(Request *request, Response *response, QObject *owner,
                                  std::function<void(const QJsonObject &reply)> succeeded, ReplySteps steps) {
    if (!request || !response || !owner)
        return {};
    return observe(
        request, &Request::stateChanged, owner,
        [request, response, owner, succeeded = std::move(succeeded), steps = std::move(steps)](int) {
            if (request->sending()) {
                if (steps.onSending)
                    steps.onSending();
                return;
            }
            if (!request->failed() && !request->succeed())
                return;
            if (steps.onSettled)
                steps.onSettled();
            if (request->failed()) {
                takeFailure(request, response, owner, steps);
                return;
            }
            const QJsonObject reply = request->output();
            response->initModelFromDictionary(reply);
            if (succeeded)
                succeeded(reply);
        });
}
