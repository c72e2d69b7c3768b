/*
 * Fills, dumps and copies records by handing their fields to ModelMapper.
 */
#include "framework/Model.h"

#include "framework/ModelMapper.h"

void Model::fill(const QJsonObject &json) {
    ModelMapper::fill(this, json);
}

QJsonObject Model::toJson() const {
    return ModelMapper::dump(this);
}

Model *Model::copy(QObject *parent) const {
    // The run-time class, so copying through a base pointer keeps the subclass.
    const QMetaType type = metaObject()->metaType();
    auto *record = type.isValid() ? static_cast<Model *>(type.create()) : nullptr;
    if (!record)
        return nullptr;
    record->setParent(parent);
    record->loadModel();
    ModelMapper::copyFields(this, record);
    return record;
}
