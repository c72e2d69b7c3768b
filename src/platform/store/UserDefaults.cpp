#include "platform/store/UserDefaults.h"

#include "platform/store/DataDir.h"

namespace {
std::unique_ptr<UserDefaults> &instance() {
    static std::unique_ptr<UserDefaults> defaults;
    return defaults;
}
} // namespace

namespace {
// The settings file is made owner-only before the first write; each sync then keeps that.
QString settingsFile() {
    const QString path = DataDir::filePath("UserDefaults.ini");
    DataDir::makeOwnerOnlyFile(path);
    return path;
}
} // namespace

UserDefaults::UserDefaults()
    : m_settings(std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat)) {}

UserDefaults *UserDefaults::standardUserDefaults() {
    if (!instance())
        instance().reset(new UserDefaults());
    return instance().get();
}

void UserDefaults::reset() {
    instance().reset();
}

QVariant UserDefaults::objectForKey(const QString &key) const {
    return m_settings->value(key);
}
QString UserDefaults::stringForKey(const QString &key) const {
    return m_settings->value(key).toString();
}
bool UserDefaults::boolForKey(const QString &key) const {
    return m_settings->value(key).toBool();
}
qint64 UserDefaults::integerForKey(const QString &key) const {
    return m_settings->value(key).toLongLong();
}
bool UserDefaults::hasKey(const QString &key) const {
    return m_settings->contains(key);
}

void UserDefaults::setObject(const QVariant &value, const QString &key) {
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    m_settings->setValue(key, value);
    m_settings->sync();
    emit changed(key);
}

void UserDefaults::removeObjectForKey(const QString &key) {
    m_settings->remove(key);
    m_settings->sync();
    emit changed(key);
}

void UserDefaults::synchronize() {
    m_settings->sync();
}
