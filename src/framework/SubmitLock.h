#pragma once
#include <QAbstractButton>

#include "framework/Request.h"
#include "widgets/RLoginButton.h"

// One submission at a time: the form's button stays disabled while its call is on its way.
inline void lockWhileSending(QAbstractButton *button, Request *request) {
    QObject::connect(request, &Request::stateChanged, button,
                     [button, request] { button->setEnabled(!request->sending()); });
}

// The same for a button that the screen locks at the tap, before its checks: the lock greys it,
// and the end of the call, either way, lifts it.
inline void unlockWhenSent(RLoginButton *button, Request *request) {
    QObject::connect(button, &RLoginButton::isLockChanged, button,
                     [button](bool locked) { button->setEnabled(!locked); });
    QObject::connect(request, &Request::stateChanged, button, [button, request] {
        if (!request->sending())
            button->setIsLock(false);
    });
}
