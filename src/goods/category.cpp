/*
 * Makes a category with only its id set, returning the object itself for chaining.
 */
#include "goods/category.h"

category *category::instanceWithCategoryid(const QString &categoryid, QObject *parent) {
    return Model::create<category>(parent)->initWithCategoryid(categoryid);
}

category *category::initWithCategoryid(const QString &categoryid) {
    setId(categoryid);
    return this;
}
