/*
 * Holds settings in memory and saves them to an INI file. The constructor loads the stored values
 * into m_values, and reads are answered from there alone. Each change rewrites the whole file from
 * that map and then emits changed(), so a slot that reads the key sees the new state.
 */
#include "platform/store/UserDefaults.h"

#include <QLoggingCategory>
#include <QSettings>
#include <memory>

#include "platform/store/DataDir.h"
#include "platform/store/IniText.h"
#include "platform/store/StoreWriter.h"

Q_LOGGING_CATEGORY(lcDefaults, "shopfront.defaults")

namespace {
std::unique_ptr<UserDefaults> &userDefaultsInstance() {
    static std::unique_ptr<UserDefaults> defaults;
    return defaults;
}

// The settings file, made owner-only before anything is read or written (one left readable by
// an earlier run is taken back).
QString settingsFile() {
    const QString path = DataDir::filePath("UserDefaults.ini");
    DataDir::makeOwnerOnlyFile(path);
    return path;
}
} // namespace

UserDefaults::UserDefaults() : m_file(settingsFile()) {
    // Reading takes no lock; the reader is gone before the first write.
    const QSettings stored(m_file, QSettings::IniFormat);
    for (const QString &key : stored.allKeys())
        m_values.insert(key, stored.value(key));
}

UserDefaults *UserDefaults::standardUserDefaults() {
    if (!userDefaultsInstance())
        userDefaultsInstance().reset(new UserDefaults());
    return userDefaultsInstance().get();
}

// Pointers from standardUserDefaults() dangle after this; its next call builds a new object from
// the file.
void UserDefaults::reset() {
    userDefaultsInstance().reset();
}

// A missing key gives an invalid QVariant, which the typed getters below turn into an empty
// string, false or 0.
QVariant UserDefaults::objectForKey(const QString &key) const {
    return m_values.value(key);
}
QString UserDefaults::stringForKey(const QString &key) const {
    return m_values.value(key).toString();
}
bool UserDefaults::boolForKey(const QString &key) const {
    return m_values.value(key).toBool();
}
qint64 UserDefaults::integerForKey(const QString &key) const {
    return m_values.value(key).toLongLong();
}
bool UserDefaults::hasKey(const QString &key) const {
    return m_values.contains(key);
}

void UserDefaults::setObject(const QVariant &value, const QString &key) {
    // An invalid QVariant stands for no value; the removal does its own write and signal, hence
    // the return.
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    m_values.insert(key, value);
    write();
    emit changed(key);
}

void UserDefaults::removeObjectForKey(const QString &key) {
    m_values.remove(key);
    write();
    emit changed(key);
}

void UserDefaults::synchronize() {
    write();
}

// A failure is only logged: m_values keeps the change, and the next write() tries again with the
// complete map.
void UserDefaults::write() {
    if (const QString error = StoreWriter::write(m_file, IniText::encode(m_values)); !error.isEmpty())
        qCWarning(lcDefaults).noquote() << "UserDefaults.ini not written:" << error;
}
