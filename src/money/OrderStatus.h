#pragma once
#include <QColor>
#include <QString>

// The confirm statuses of an order: "1" 有效, "2" 待确认, "3" 无效. Any other value has no
// word and no colour.
namespace OrderStatus {
QString word(const QString &confirmstatus);
QColor colour(const QString &confirmstatus);
} // namespace OrderStatus
