#pragma once
#include <QList>
#include <QString>

class BaseViewController;
class Product;
class ProductViewModel;
class QObject;

// What the catalogue goods grids do alike with their tiles: their own copies of a page (an item
// whose add still runs stays locked), the add button (every entry of the item locked until its
// own call ends), the add's outcome (the entries of that call's item unlocked, marked added on
// success) and the goods sheet of a tapped tile.
namespace GoodsTileActions {

// The screen's copies of the goods of a reply, owned by `owner`.
QList<Product *> copiesOf(const QList<Product *> &page, ProductViewModel *viewModel, QObject *owner);
// Sends the add of the item and locks its entries; an id that is not a positive integer is
// neither sent nor locked (false).
bool add(ProductViewModel *viewModel, const Product *item, const QList<Product *> &goods);
void addFinished(const QList<Product *> &goods, const QString &itemid, bool success);
// The goods sheet: 1 adds the item (no tile is locked), 2 opens its page titled "详情".
void showSheet(BaseViewController *screen, ProductViewModel *viewModel, Product *item);

} // namespace GoodsTileActions
