#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

// One call an outside kit was asked to make, with what it was given.
struct KitCall {
    QString op;
    QVariantMap args;
};

// The desktop stand-in behind one outside kit. Nothing is sent anywhere: the kit reports
// "not installed" unless the user-defaults flag "kits/<name>/installed" is set; it records every
// call; and it answers as a test scripts it (setAnswer) or, failing that, as the user default
// "kits/<name>/<op>" says. Replies of the outside app come back as URLs through the app's URL
// router, as they would on the phone.
class KitStandIn : public QObject {
    Q_OBJECT
public:
    KitStandIn(const QString &name, const QString &sourceApplication);

    QString name() const { return m_name; }
    // The bundle id the outside app hands its URLs back with.
    QString sourceApplication() const { return m_sourceApplication; }

    bool installed() const;
    void setInstalled(bool installed);

    // The scripted answer for `op`, else the user-defaults one, else `fallback`.
    QVariant answer(const QString &op, const QVariant &fallback = {}) const;
    bool hasAnswer(const QString &op) const;
    void setAnswer(const QString &op, const QVariant &value);
    void clearAnswers() { m_answers.clear(); }

    void record(const QString &op, const QVariantMap &args = {});
    QList<KitCall> calls() const { return m_calls; }
    QList<KitCall> calls(const QString &op) const;
    KitCall lastCall(const QString &op) const;
    void clearCalls() { m_calls.clear(); }

    // Hands `url` back to the app from the outside app, later on the main thread.
    void handBack(const QUrl &url);

    // A router for the replies instead of the application's incoming-URL handling (tests);
    // an empty one returns to the application.
    using UrlRouter = std::function<bool(const QUrl &, const QString &)>;
    static void setUrlRouter(UrlRouter router);

    // Puts every kit back to "not installed", no calls, no answers (tests).
    static void resetAll();

signals:
    void called(const KitCall &call);

private:
    QString key(const QString &op) const { return "kits/" + m_name + "/" + op; }

    QString m_name;
    QString m_sourceApplication;
    QVariantMap m_answers;
    QList<KitCall> m_calls;
};
