#pragma once
#include <QObject>

// Declares an observable field: a Q_PROPERTY with a getter, a setter that reports every
// assignment (also of an equal value) and its NOTIFY signal `<name>Changed(value)`.
//   SF_PROPERTY(int, state, setState)
#define SF_PROPERTY(Type, name, Setter)                                                                      \
    Q_PROPERTY(Type name READ name WRITE Setter NOTIFY name##Changed)                                        \
public:                                                                                                      \
    Type name() const {                                                                                      \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(Type const &value) {                                                                         \
        m_##name = value;                                                                                    \
        emit name##Changed(m_##name);                                                                        \
    }                                                                                                        \
    Q_SIGNAL void name##Changed(Type const &value);                                                          \
                                                                                                             \
private:                                                                                                     \
    Type m_##name{};

// A plain record field (no signal): a Q_PROPERTY with a getter and a setter.
//   SF_FIELD(QString, openid, setOpenid)
#define SF_FIELD(Type, name, Setter)                                                                         \
    Q_PROPERTY(Type name READ name WRITE Setter)                                                             \
public:                                                                                                      \
    Type name() const {                                                                                      \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(Type const &value) {                                                                         \
        m_##name = value;                                                                                    \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type m_##name{};
