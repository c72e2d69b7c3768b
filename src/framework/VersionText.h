#pragma once
#include <QString>

// Version texts compared number by number: "1.10" is newer than "1.9", "2.0" equals "2".
class VersionText {
public:
    // Negative when a is older than b, 0 when equal, positive when newer.
    static int compare(const QString &a, const QString &b);
    static bool isNewer(const QString &candidate, const QString &running) {
        return compare(candidate, running) > 0;
    }
};
