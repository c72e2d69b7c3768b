/*
 * Records and opens an item, builds its web address and unlocks an item whose tap sent nothing.
 */
#include "goods/taobao/ALItemPages.h"

#include <QPointer>
#include <QUrl>

#include "framework/AppSettings.h"
#include "goods/taobao/DataBaseSimple.h"
#include "services/ALBug.h"
#include "services/Product.h"

namespace ALItemPages {

void openItem(const Product *item, QObject *screen) {
    if (!item)
        return;
    DataBaseSimple *db = DataBaseSimple::shareInstance();
    // Removing the old entry first keeps a reopened item from being listed twice.
    db->deleteDBWithProduct(item);
    db->insertIntoDB(item);
    ALBug::showItemDetailByProduct(item, screen);
}

QString detailAddress(const QString &openiid) {
    // One `arg` call fills both places in a single pass, so percent signs in the encoded id are
    // not read as place markers: "a+b" goes in as "a%2Bb".
    return QStringLiteral("http://%1/mobile/detail.htm?method=bcdetail&openiid=%2")
        .arg(AppSettings::webHost(), QString::fromLatin1(QUrl::toPercentEncoding(openiid)));
}

void releaseAfterTap(Product *item, QObject *screen, const std::function<void()> &redraw) {
    QPointer<Product> p = item;
    QMetaObject::invokeMethod(
        screen,
        [p, redraw] {
            // The item may be destroyed before the queued call runs; the redraw still happens.
            if (p)
                p->setIsLock(false);
            redraw();
        },
        Qt::QueuedConnection);
}

} // namespace ALItemPages
