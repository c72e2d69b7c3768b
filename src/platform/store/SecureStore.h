#pragma once
#include <QString>

// Secrets (the access token): the desktop keyring through QtKeychain where a session bus is
// reachable, otherwise a file in the data folder that only the owner may read. Calls block
// briefly at most.
class SecureStore {
public:
    static QString readPassword(const QString &key);
    static void writePassword(const QString &key, const QString &value);
    static void deletePassword(const QString &key);

    // The owner-only file used without a keyring.
    static QString filePath();
    static bool usesKeyring();
};
