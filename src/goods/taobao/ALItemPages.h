#pragma once
#include <QString>
#include <functional>

class Product;
class QObject;

// What every Taobao goods screen does to open an item: the item becomes the newest entry of
// the browse record and goes to the trade kit's item page; and the web host's page of an item
// that the screenshot buttons open; and an item that cannot be collected or removed.
namespace ALItemPages {

void openItem(const Product *item, QObject *screen);
// "http://" + web host + "/mobile/detail.htm?method=bcdetail&openiid=" + the id, percent-encoded.
QString detailAddress(const QString &openiid);
// An item without `openiid` sends nothing and locks nothing: once the tap is over (the cell has
// disabled its button) the item is unlocked and `redraw` runs, so the button is usable again.
void releaseAfterTap(Product *item, QObject *screen, const std::function<void()> &redraw);

} // namespace ALItemPages
