#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// Secrets (the access token): the desktop keyring through QtKeychain where a session bus is
// reachable, otherwise a file in the data folder that only the owner may read. Nothing here
// waits: the keys are read once at start-up (`load`), answers come back later on the main
// thread, and a read returns what was loaded or last written.
//   SecureStore::load({"accesstoken"}, app, [] { /* go on with the start-up */ });
//   SecureStore::writePassword("accesstoken", token, this, [](const QString &error) { ... });
class SecureStore {
public:
    using Done = std::function<void(const QString &error)>;

    // Reads the keys; `done` runs once every one has answered (the keyring gets a few seconds,
    // then the file is taken), and not at all when the context has gone. The file's value wins
    // where it has one: it was written while the keyring could not take it.
    static void load(const QStringList &keys, QObject *context, std::function<void()> done);
    // The value as loaded or last written; empty when none. Without a keyring, a key not loaded
    // yet is read from the file.
    static QString readPassword(const QString &key);
    // Whether the key is not known this run: the keyring did not answer in time (or failed)
    // when it was loaded and the file has none. Empty as read, it may still be in the keyring,
    // for the next start to read; a write or delete makes it known.
    static bool isUnreadable(const QString &key);
    // Kept for reads at once, stored in the background; `done` gets the error (empty when
    // stored) unless the context has gone. A keyring that fails leaves the file to take it.
    static void writePassword(const QString &key, const QString &value, QObject *context = nullptr,
                              Done done = {});
    static void deletePassword(const QString &key, QObject *context = nullptr, Done done = {});

    // The owner-only file used without a keyring.
    static QString filePath();
    static bool usesKeyring();
    // Forgets what was loaded and whether the keyring failed (a restart, for tests).
    static void reset();
};
