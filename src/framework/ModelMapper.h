#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QVariant>

// Fills a record's Q_PROPERTYs from the JSON keys of the same names and writes them back out.
// Every key is optional; numbers and texts convert into each other; a value of a type that
// cannot go into a field leaves that field as it was. Nothing on any input makes it fail.
// Nested records and lists of records (SF_RECORD / SF_LIST in Model.h) are handled by the
// glue those macros generate.
class ModelMapper {
public:
    static void fill(QObject *record, const QJsonObject &json);
    static QJsonObject dump(const QObject *record);
    // Copies every field of `from` into `into`, a record of the same class, by value (nested
    // records and lists through their glue), without going through JSON.
    static void copyFields(const QObject *from, QObject *into);

    // Conversions shared by the records, the reply fields and the request parameters.
    // A number or a numeric text as a number (qlonglong or double); invalid otherwise.
    static QVariant toNumber(const QJsonValue &value);
    // A text (cleaned as ShownText::clean), or a number as its decimal text (no exponent); a null
    // QString for anything else, a truth value too.
    static QString toText(const QJsonValue &value);
    // The reply rule for "success": the number 1, true, or the text "1".
    static bool readsAsOne(const QJsonValue &value);
    // A number read as a truth value (non-zero), true/false, or a text that reads so.
    static bool toBool(const QJsonValue &value);
    // A JSON value as the QVariant a loose field keeps (numbers as numbers, texts as texts).
    static QVariant toVariant(const QJsonValue &value);
    // The text a value goes out as (a number in decimal digits, a truth value as 1 or 0).
    static QString paramText(const QVariant &value);
};
