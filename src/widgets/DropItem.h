#pragma once
#include <QList>
#include <QString>
#include <memory>

// A choice of a drop-down: a key for the program, a value that is shown and written into the field.
class DropItem {
public:
    virtual ~DropItem() = default;
    virtual QString getKey() const = 0;
    virtual QString getValue() const = 0;
};

using DropItemList = QList<std::shared_ptr<DropItem>>;
