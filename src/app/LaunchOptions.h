#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

// The run-time options of the app:
//   --api-host HOST[:PORT]  --web-host HOST[:PORT]  --data-dir DIR  --screen WxH
// parse() keeps the first problem as a one-line message; apply() hands the values to the
// settings, the data folder and the screen.
class LaunchOptions {
public:
    bool parse(const QStringList &arguments);
    void apply() const;

    QString message() const { return m_message; }
    QString apiHost() const { return m_apiHost; }
    QString webHost() const { return m_webHost; }
    QString dataDir() const { return m_dataDir; }
    QSize screen() const { return m_screen; }

    static bool isHost(const QString &value);

private:
    bool fail(const QString &message);
    QString m_message;
    QString m_apiHost;
    QString m_webHost;
    QString m_dataDir;
    QSize m_screen;
};
