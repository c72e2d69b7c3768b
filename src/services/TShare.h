#pragma once
#include <QObject>
#include <QString>

// The base of the share wrappers and the share-record hook. A share is counted as done when
// the outside kit takes it; the app itself records nothing (the share list shows what the
// server holds).
class TShare : public QObject {
    Q_OBJECT
public:
    explicit TShare(QObject *parent = nullptr) : QObject(parent) {}

    // The hook every taken share calls: item key, title, picture address, channel code.
    void saveShare(const QString &itemid, const QString &title, const QString &imgurl,
                   const QString &shareto);
    // Where a taken share would be reported; nothing is sent.
    virtual void uploadShare() {}
    static void clearShare() {}

    // Emits shareSaved for the hook of every wrapper, including throwaway ones.
    static TShare *allShares();

protected:
    // Shows the "install" alert of a missing or outdated outside app; "下载" opens its
    // install address. Always answers false, so checks can return it.
    bool offerInstall(const QString &title, const QString &message, const QString &installUrl);

signals:
    // Every call of the hook, so that the outcome of a share can be seen.
    void shareSaved(const QString &itemid, const QString &title, const QString &imgurl,
                    const QString &shareto);
};
