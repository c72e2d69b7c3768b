#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <optional>

// How a reply body is read: the JSON object it holds, or none for a body that is empty, is not
// JSON or is JSON but no object. Runs on any thread.
namespace ReplyBody {
std::optional<QJsonObject> parse(const QByteArray &body);
}
