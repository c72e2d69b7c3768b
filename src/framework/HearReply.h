#pragma once
#include <QJsonObject>
#include <QMetaObject>
#include <functional>

class QObject;
class Request;
class Response;
class ViewController;

// What a call does around its reply besides filling its Response; leave out what a call does
// not do:  ReplySteps().quiet()   ReplySteps().whenSending(HUD::wait1).whenSettled(HUD::finished1)
struct ReplySteps {
    // A failure shows in the HUD (HUD::error: nothing for code 1, which goes to the sign-in).
    bool showsFailure = true;
    // Each time a transfer starts.
    std::function<void()> onSending;
    // First on either outcome, before anything is filled in (where a spinner ends).
    std::function<void()> onSettled;
    // After a failure is filled in, before the HUD shows it.
    std::function<void()> onFailed;
    // For a call without a view model: the screen over which code 1 presents the sign-in flow.
    ViewController *signInScreen = nullptr;

    ReplySteps &quiet() {
        showsFailure = false;
        return *this;
    }
    ReplySteps &whenSending(std::function<void()> step) {
        onSending = std::move(step);
        return *this;
    }
    ReplySteps &whenSettled(std::function<void()> step) {
        onSettled = std::move(step);
        return *this;
    }
    ReplySteps &whenFailed(std::function<void()> step) {
        onFailed = std::move(step);
        return *this;
    }
    ReplySteps &signInOver(ViewController *screen) {
        signInScreen = screen;
        return *this;
    }
};

// The one way to hear a server call's reply, set up once beside the request (send it with the
// view model's SEND_ACTION or a OneOffCall):
//   hearReply(m_cashRequest, m_cashResponse, this, [this](const QJsonObject &reply) { ... });
// - a failure fills `response` (the code of a refusal, the failure's text, success false) and,
//   when `owner` is a BaseViewModel, the owner too, whose screen base then presents the sign-in
//   flow for code 1; the HUD shows it unless the steps say otherwise;
// - a success fills `response` from the reply (`success` last, so its observers read the
//   message of the same reply), then runs `succeeded` with the reply.
// It hears for as long as both the request and `owner` live.
// Actions on items (a second one on another item must not abort the first) go through
// ItemActions instead, which hands each outcome over with its item.
QMetaObject::Connection hearReply(Request *request, Response *response, QObject *owner,
                                  std::function<void(const QJsonObject &reply)> succeeded = {},
                                  ReplySteps steps = {});
