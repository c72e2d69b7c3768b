#pragma once
#include <QObject>
#include <QVariantMap>
#include <memory>

// The app's user defaults: small flags and counters in an INI file in the data folder
// (QSettings' IniFormat), read once and written through at once, whole, by StoreWriter:
// QSettings itself only reads it, since its writes leave a lock file beside it that the umask
// decides.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    static UserDefaults *standardUserDefaults();
    // Drops the shared instance so that the next call reads the data folder again (tests, restarts).
    static void reset();

    QVariant objectForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    bool hasKey(const QString &key) const;

    void setObject(const QVariant &value, const QString &key);
    void setBool(bool value, const QString &key) { setObject(value, key); }
    void setInteger(qint64 value, const QString &key) { setObject(value, key); }
    void removeObjectForKey(const QString &key);
    void synchronize();

signals:
    void changed(const QString &key);

private:
    UserDefaults();
    void write();

    QString m_file;
    QVariantMap m_values;
};
