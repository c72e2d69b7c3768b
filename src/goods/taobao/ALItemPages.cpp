#include "goods/taobao/ALItemPages.h"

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
    db->deleteDBWithProduct(item);
    db->insertIntoDB(item);
    ALBug::showItemDetailByProduct(item, screen);
}

QString detailAddress(const QString &openiid) {
    return QStringLiteral("http://%1/mobile/detail.htm?method=bcdetail&openiid=%2")
        .arg(AppSettings::webHost(), QString::fromLatin1(QUrl::toPercentEncoding(openiid)));
}

} // namespace ALItemPages
