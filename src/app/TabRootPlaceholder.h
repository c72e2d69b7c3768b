#pragma once
#include "platform/ui/ViewController.h"

#include <QStringList>

// Stands in for a tab root (or the open-store step) until its own screen is built: a titled empty page that
// answers the operations the tab frame calls on a tab root and writes down each call.
class TabRootPlaceholder : public ViewController {
    Q_OBJECT
public:
    explicit TabRootPlaceholder(const QString &name, QObject *parent = nullptr);

    QString name() const { return m_name; }
    // The operations called so far, in order.
    QStringList calls() const { return m_calls; }

    Q_INVOKABLE void loginSuccess() { m_calls << QStringLiteral("loginSuccess"); }
    Q_INVOKABLE void logoutSuccess() { m_calls << QStringLiteral("logoutSuccess"); }
    Q_INVOKABLE void displayNotice() { m_calls << QStringLiteral("displayNotice"); }
    Q_INVOKABLE void hideNotice() { m_calls << QStringLiteral("hideNotice"); }
    Q_INVOKABLE void displayUpdate() { m_calls << QStringLiteral("displayUpdate"); }
    Q_INVOKABLE void hideUpdate() { m_calls << QStringLiteral("hideUpdate"); }
    Q_INVOKABLE void showNewOrders() { m_calls << QStringLiteral("showNewOrders"); }

protected:
    QWidget *loadView() override;

private:
    QString m_name;
    QStringList m_calls;
};
