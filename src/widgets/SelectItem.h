/*
 * Holds a key and a value as public strings; the overridden getters return whatever they contain
 * now.
 */
#pragma once
#include "widgets/DropItem.h"

// A plain choice record.
class SelectItem : public DropItem {
public:
    static std::shared_ptr<SelectItem> initSelectItem(const QString &key, const QString &value);

    QString key;
    QString value;
    QString getKey() const override { return key; }
    QString getValue() const override { return value; }
};
