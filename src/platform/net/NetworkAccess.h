#pragma once

class QNetworkAccessManager;

// The one HTTP engine of the main thread, for the server calls (Action) and the picture loader,
// unless they are handed one of their own. Made on first use, with no cache; shared connections
// to each host.
//   NetworkAccess::setManager(&myManager);   // a test or another deployment, before the calls
class NetworkAccess {
public:
    static QNetworkAccessManager *manager();
    // Not owned; it must outlive its use. Null goes back to the default engine.
    static void setManager(QNetworkAccessManager *manager);
};
