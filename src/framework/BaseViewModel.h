#pragma once
#include <QPointer>
#include <QVariant>

#include "framework/SceneModel.h"

// An observable record field that the view model owns: the setter takes the record over
// (replaceOwned) and reports every assignment.
//   SF_OWNED_PROPERTY(ProductArray, productArray, setProductArray)
#define SF_OWNED_PROPERTY(Type, name, Setter)                                                                \
    Q_PROPERTY(Type *name READ name NOTIFY name##Changed)                                                    \
public:                                                                                                      \
    Type *name() const {                                                                                     \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(Type *value) {                                                                               \
        replaceOwned(m_##name, value);                                                                       \
        emit name##Changed(value);                                                                           \
    }                                                                                                        \
    Q_SIGNAL void name##Changed(Type *value);                                                                \
                                                                                                             \
private:                                                                                                     \
    QPointer<Type> m_##name;

// A view model with the common failure fields; Response::initModelFailed(request, this) fills
// them when a call fails, and the screen watches `errorcode` (1: the sign-in has ended).
class BaseViewModel : public SceneModel {
    Q_OBJECT
    SF_PROPERTY(bool, success, setSuccess)
    SF_PROPERTY(QVariant, errorcode, setErrorcode)
    SF_PROPERTY(QString, msg, setMsg)
public:
    explicit BaseViewModel(QObject *parent = nullptr) : SceneModel(parent) {}

protected:
    // Puts a new record in a field the view model owns, dropping the one it held (later, so a
    // screen still drawing it this turn is not left with a dangling pointer).
    template <class Slot, class T> void replaceOwned(Slot &slot, T *value) {
        if (slot && slot != value)
            slot->deleteLater();
        slot = value;
        if (value)
            value->setParent(this);
    }
};
