/*
 * Keeps a single list of request classes, built on its first use, so registration during program
 * load finds it ready.
 */
#include "framework/RequestClasses.h"

QList<RequestClasses::Entry> &RequestClasses::entries() {
    static QList<Entry> all;
    return all;
}

const QList<RequestClasses::Entry> &RequestClasses::all() {
    return entries();
}

bool RequestClasses::add(const QMetaObject *meta, Make make) {
    for (const Entry &e : entries())
        if (e.meta == meta)
            return true;
    entries().append({meta, make});
    return true;
}
