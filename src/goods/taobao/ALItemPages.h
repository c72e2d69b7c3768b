#pragma once
#include <QString>

class Product;
class QObject;

// What every Taobao goods screen does to open an item: the item becomes the newest entry of
// the browse record and goes to the trade kit's item page; and the web host's page of an item
// that the screenshot buttons open.
namespace ALItemPages {

void openItem(const Product *item, QObject *screen);
// "http://" + web host + "/mobile/detail.htm?method=bcdetail&openiid=" + the id, percent-encoded.
QString detailAddress(const QString &openiid);

} // namespace ALItemPages
