#include "services/TShare.h"

void TShare::saveShare(const QString &itemid, const QString &title, const QString &imgurl,
                       const QString &shareto) {
    emit shareSaved(itemid, title, imgurl, shareto);
    if (this != allShares())
        emit allShares()->shareSaved(itemid, title, imgurl, shareto);
    uploadShare();
}

TShare *TShare::allShares() {
    static TShare hooks;
    return &hooks;
}
