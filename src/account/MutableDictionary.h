#pragma once
#include <QMetaType>
#include <QSharedPointer>
#include <QVariantMap>

// A dictionary handed from screen to screen by reference: every screen that holds it sees what
// another one adds (the outside account's hand-over to phone binding).
using MutableDictionary = QSharedPointer<QVariantMap>;

Q_DECLARE_METATYPE(MutableDictionary)
