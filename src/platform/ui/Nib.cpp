/*
 * Maps names to view factories in one process-wide table and runs the chosen factory on load, then
 * the view's wake-up hook.
 */
#include "platform/ui/Nib.h"

#include <QDebug>
#include <QMetaMethod>

namespace {
QHash<QString, Nib::Factory> &factories() {
    // Built on first use, so registering from another file's static initialiser works.
    static QHash<QString, Nib::Factory> map;
    return map;
}
} // namespace

void Nib::registerView(const QString &name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    factories().insert(name, std::move(factory));
}

bool Nib::hasView(const QString &name) {
    return factories().contains(name);
}

QWidget *Nib::load(const QString &name) {
    const auto it = factories().constFind(name);
    if (it == factories().constEnd()) {
        qWarning() << "no interface file" << name;
        return nullptr;
    }
    QWidget *view = (*it)();
    if (view)
        awake(view, name);
    return view;
}

void Nib::awake(QWidget *view, const QString &name) {
    if (view->objectName().isEmpty())
        view->setObjectName(name);
    // The lookup finds only methods known to the meta-object; the direct call finishes before
    // load() returns.
    if (view->metaObject()->indexOfMethod("awakeFromNib()") >= 0)
        QMetaObject::invokeMethod(view, "awakeFromNib", Qt::DirectConnection);
}
