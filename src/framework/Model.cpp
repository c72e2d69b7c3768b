#include "framework/Model.h"

#include "framework/ModelMapper.h"

void Model::fill(const QJsonObject &json) {
    ModelMapper::fill(this, json);
}

QJsonObject Model::toJson() const {
    return ModelMapper::dump(this);
}
