/*
 * Qt's JSON parser reads the body; a syntax error or a top-level array gives no value, while {}
 * gives an empty object.
 */
#include "framework/ReplyBody.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace ReplyBody {

std::optional<QJsonObject> parse(const QByteArray &body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace ReplyBody
