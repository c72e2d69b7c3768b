#pragma once
#include <QAbstractButton>

#include "framework/Request.h"

// One submission at a time: the form's button stays disabled while its call is on its way.
inline void lockWhileSending(QAbstractButton *button, Request *request) {
    QObject::connect(request, &Request::stateChanged, button,
                     [button, request] { button->setEnabled(!request->sending()); });
}
