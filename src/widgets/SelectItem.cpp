/*
 * Builds a shared record from the key and value given.
 */
#include "widgets/SelectItem.h"

std::shared_ptr<SelectItem> SelectItem::initSelectItem(const QString &key, const QString &value) {
    auto item = std::make_shared<SelectItem>();
    item->key = key;
    item->value = value;
    return item;
}
