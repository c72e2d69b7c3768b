/*
 * Plays the part of an outside app: it logs the calls made to it, looks up scripted answers and
 * sends reply URLs back through the event loop. Each instance keeps its own calls and answers,
 * while the installed flag lives in the user defaults. The URL router and the list of kits are
 * shared by all instances.
 */
#include "platform/kits/KitStandIn.h"
#include "platform/ConsoleLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include "platform/store/UserDefaults.h"
#include "platform/ui/Application.h"

namespace {
// A function-local static is built on first use, so kits created during static start-up do not
// depend on the order of initialisation.
KitStandIn::UrlRouter &router() {
    static KitStandIn::UrlRouter r;
    return r;
}

QList<QPointer<KitStandIn>> &allKits() {
    static QList<QPointer<KitStandIn>> kits;
    return kits;
}
} // namespace

KitStandIn::KitStandIn(const QString &name, const QString &sourceApplication)
    : m_name(name), m_sourceApplication(sourceApplication) {
    // A kit joins the list when constructed, so resetAll reaches the kits created up to that
    // point.
    allKits().append(this);
}

bool KitStandIn::installed() const {
    return UserDefaults::standardUserDefaults()->boolForKey(key("installed"));
}

void KitStandIn::setInstalled(bool installed) {
    UserDefaults::standardUserDefaults()->setBool(installed, key("installed"));
}

QVariant KitStandIn::answer(const QString &op, const QVariant &fallback) const {
    // A scripted answer hides the stored one. For the kit "qq" and op "sendReq" the stored key is
    // "kits/qq/sendReq".
    if (m_answers.contains(op))
        return m_answers.value(op);
    auto *defaults = UserDefaults::standardUserDefaults();
    if (defaults->hasKey(key(op)))
        return defaults->objectForKey(key(op));
    return fallback;
}

bool KitStandIn::hasAnswer(const QString &op) const {
    return m_answers.contains(op) || UserDefaults::standardUserDefaults()->hasKey(key(op));
}

void KitStandIn::setAnswer(const QString &op, const QVariant &value) {
    // An invalid QVariant withdraws the scripted answer, so the user default or the fallback
    // counts again.
    if (value.isValid())
        m_answers.insert(op, value);
    else
        m_answers.remove(op);
}

void KitStandIn::record(const QString &op, const QVariantMap &args) {
    // Appended before the signal, so a slot can already find the call through lastCall.
    m_calls.append({op, args});
    emit called(m_calls.last());
}

QList<KitCall> KitStandIn::calls(const QString &op) const {
    QList<KitCall> out;
    for (const KitCall &c : m_calls)
        if (c.op == op)
            out.append(c);
    return out;
}

KitCall KitStandIn::lastCall(const QString &op) const {
    for (auto it = m_calls.crbegin(); it != m_calls.crend(); ++it)
        if (it->op == op)
            return *it;
    // With no match the result has an empty op, which is how a caller can tell.
    return {};
}

void KitStandIn::handBack(const QUrl &url) {
    const QString source = m_sourceApplication;
    // Queued so that the kit method which asked for the reply returns first. The lambda holds
    // copies of the URL and the source and does not need the kit to be alive.
    QMetaObject::invokeMethod(
        qApp,
        [url, source] {
            // Only the scheme is logged: the rest may carry a token.
            // Without a router of its own the reply goes to the app, as on the phone.
            const bool handled = router() ? router()(url, source)
                                          : Application::sharedApplication()->handleOpenURL(url, source);
            if (!handled)
                qCInfo(lcConsole) << "unhandled kit reply" << url.scheme() << "from" << source;
        },
        Qt::QueuedConnection);
}

void KitStandIn::setUrlRouter(UrlRouter r) {
    router() = std::move(r);
}

void KitStandIn::resetAll() {
    for (const auto &kit : allKits()) {
        if (!kit)
            continue;
        kit->setInstalled(false);
        kit->clearAnswers();
        kit->clearCalls();
    }
}
