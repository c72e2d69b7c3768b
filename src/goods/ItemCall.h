#pragma once
#include <QMetaProperty>

#include "framework/BaseRequest.h"
#include "framework/SceneModel.h"

// Actions on items are not queries: sending one request object again would abort the transfer
// still running for another item. Each action therefore goes out as a fresh copy of the request
// the screens fill, and its outcome names the item it was sent for.
namespace ItemCall {
// A new request of the same class holding the same parameters.
template <class R> R *copyOf(const R *request, QObject *parent) {
    R *copy = Request::create<R>(parent);
    const QMetaObject *mo = request->metaObject();
    for (int i = BaseRequest::staticMetaObject.propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (p.isWritable())
            p.write(copy, p.read(request));
    }
    return copy;
}

// The whole-number reading of an id the way the server reads it: leading spaces, a sign and
// the digits that follow; 0 when there are none ("abc", "", "0").
qint64 integerValue(const QString &text);
} // namespace ItemCall
