#pragma once
#include <QString>

// The folder that holds all of the app's stored state: object cache, user defaults,
// secure-store file and record database. Set once at start-up (--data-dir, or a test's
// temporary folder); defaults to the platform's app-data location. The folder and every folder
// made inside it are the owner's only (the cached user record holds personal data).
class DataDir {
public:
    static QString path();
    static void setPath(const QString &dir);
    // A path inside the data folder (its folders are created if needed).
    static QString filePath(const QString &name);
    // Creates the folder if needed, owner-only from the data folder down; false when it cannot.
    static bool makeFolder(const QString &folder);
    // For a file that another writer creates (settings, a database): makes it now, empty and
    // owner-only, or takes an existing one back to owner-only; false when it cannot. Writers
    // that replace the file keep its permissions.
    static bool makeOwnerOnlyFile(const QString &file);
};
