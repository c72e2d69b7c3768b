#pragma once
#include <QString>

// The folder that holds all of the app's stored state: object cache, user defaults,
// secure-store file and record database. Set once at start-up (--data-dir, or a test's
// temporary folder); defaults to the platform's app-data location.
class DataDir
{
public:
    static QString path();
    static void setPath(const QString &dir);
    // A path inside the data folder (the folder is created if needed).
    static QString filePath(const QString &name);
};
