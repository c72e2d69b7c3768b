#pragma once
#include "framework/Model.h"
#include "goods/category.h"

// The entry type under another name: inside CategoryArray the field `category` hides the class.
using CategoryEntry = category;

// The categories of a catalogue reply.
class CategoryArray : public Model {
    Q_OBJECT
    SF_LIST(CategoryEntry, category, setCategory)
public:
    using Model::Model;
    static const QMetaObject *goodsList_class() { return &CategoryEntry::staticMetaObject; }
};
