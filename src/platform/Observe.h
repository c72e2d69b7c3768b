#pragma once
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <type_traits>

namespace observe_detail {
// The property whose NOTIFY signal is `signal`, or an invalid one.
inline QMetaProperty propertyForSignal(const QObject *source, const QMetaMethod &signal) {
    const QMetaObject *mo = source->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        QMetaProperty p = mo->property(i);
        if (p.hasNotifySignal() && p.notifySignalIndex() == signal.methodIndex())
            return p;
    }
    return {};
}
} // namespace observe_detail

// Observes a field: calls `fn` with the current value at once, then on every assignment.
// The connection takes `receiver` as its context, so it ends with the receiver.
//   observe(request, &Request::stateChanged, this, [this](int state) { ... });
template <typename Source, typename Sender, typename Arg, typename Receiver, typename Fn>
QMetaObject::Connection observe(Source *source, void (Sender::*signal)(Arg), Receiver *receiver, Fn fn) {
    // The source may be of a class derived from the one that declares the field
    // (observe(loginRequest, &Request::stateChanged, ...)).
    static_assert(std::is_base_of_v<Sender, Source>, "the signal is not one of the source's");
    using Value = std::decay_t<Arg>;
    Sender *sender = source;
    const QMetaProperty prop = observe_detail::propertyForSignal(sender, QMetaMethod::fromSignal(signal));
    if (prop.isValid())
        fn(prop.read(sender).template value<Value>());
    return QObject::connect(sender, signal, receiver, fn);
}

// Observes a signal without a value: `fn` runs now and on every emission.
template <typename Source, typename Sender, typename Receiver, typename Fn>
QMetaObject::Connection observe(Source *source, void (Sender::*signal)(), Receiver *receiver, Fn fn) {
    static_assert(std::is_base_of_v<Sender, Source>, "the signal is not one of the source's");
    fn();
    return QObject::connect(static_cast<Sender *>(source), signal, receiver, fn);
}
