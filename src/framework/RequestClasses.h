#pragma once
#include <QList>

class QMetaObject;
class QObject;
class Request;

// Every request class the app can make, known from the start of the run: each class made through
// Request::create<T> anywhere in the code is listed here once (a request made otherwise would
// never run its loadRequest). Tests walk it to find, say, every change by what it is.
//   for (const RequestClasses::Entry &c : RequestClasses::all()) { Request *r = c.make(&owner); ... }
class RequestClasses {
public:
    using Make = Request *(*)(QObject *parent);
    struct Entry {
        const QMetaObject *meta = nullptr;
        Make make = nullptr;
    };
    // In no fixed order.
    static const QList<Entry> &all();
    static bool add(const QMetaObject *meta, Make make);

    // Lists T when the program loads (Request::create<T> names it).
    template <class T> struct Registered;

private:
    static QList<Entry> &entries();
};
