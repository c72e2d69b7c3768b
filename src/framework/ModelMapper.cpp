/*
 * Moves values between a QObject's properties and JSON by way of Qt's meta-object data. The first
 * use of a class builds a plan of its stored properties, which filling, dumping and copying then
 * share from a mutex-guarded cache. Each planned field carries a kind that picks its conversion,
 * and the static conversion functions below do the work for single values. A value that does not
 * convert yields an invalid QVariant or a null QString, which filling takes as the sign to leave
 * the field alone.
 */
#include "framework/ModelMapper.h"

#include <QHash>
#include <QJsonArray>
#include <QLocale>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMutex>
#include <QStringList>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "framework/Model.h"
#include "framework/util/ShownText.h"

namespace {
// Picks the branch a field takes in fill and dump. Glue never comes from kindOf: planFor sets it
// when the class has the three glue methods for that field.
enum class Kind {
    Text,
    Int,
    LongLong,
    Double,
    Bool,
    Variant,
    StringList,
    Json,
    JsonObject,
    JsonArray,
    VariantMap,
    VariantList,
    Glue,
    Other
};

// The three glue methods are set only when kind is Glue; for other kinds they stay default
// QMetaMethods and must not be invoked.
struct Field {
    QMetaProperty prop;
    QString key;
    Kind kind = Kind::Other;
    QMetaMethod fillGlue;
    QMetaMethod dumpGlue;
    QMetaMethod copyGlue;
};

struct Plan {
    QList<Field> fields;
};

Kind kindOf(const QMetaProperty &p) {
    switch (p.metaType().id()) {
    case QMetaType::QString:
        return Kind::Text;
    case QMetaType::Int:
        return Kind::Int;
    case QMetaType::LongLong:
        return Kind::LongLong;
    case QMetaType::Double:
        return Kind::Double;
    case QMetaType::Bool:
        return Kind::Bool;
    case QMetaType::QVariant:
        return Kind::Variant;
    case QMetaType::QStringList:
        return Kind::StringList;
    case QMetaType::QJsonValue:
        return Kind::Json;
    case QMetaType::QJsonObject:
        return Kind::JsonObject;
    case QMetaType::QJsonArray:
        return Kind::JsonArray;
    case QMetaType::QVariantMap:
        return Kind::VariantMap;
    case QMetaType::QVariantList:
        return Kind::VariantList;
    default:
        return Kind::Other;
    }
}

const Plan &planFor(const QMetaObject *mo) {
    static QMutex mutex;
    // Node-based, so a plan handed out stays where it is while others are added.
    static std::unordered_map<const QMetaObject *, Plan> plans;
    // Held while the plan is looked up and built, so no other thread gets a half-built one. A
    // finished plan is not changed again, which is why callers may read it after the lock is gone.
    QMutexLocker lock(&mutex);
    if (const auto it = plans.find(mo); it != plans.end())
        return it->second;
    Plan *plan = &plans[mo];
    // Property indexes count from the root class down, so starting at a base class's
    // propertyCount() skips what it declares or inherits. Without Model among the ancestors only
    // QObject's own properties, such as objectName, are skipped.
    int first = QObject::staticMetaObject.propertyCount();
    for (const QMetaObject *m = mo; m; m = m->superClass()) {
        if (m == &Model::staticMetaObject) {
            first = Model::staticMetaObject.propertyCount();
            break;
        }
    }
    for (int i = first; i < mo->propertyCount(); ++i) {
        // The app's own fields (SF_LOCAL_FIELD) are neither read from a reply nor archived.
        if (!mo->property(i).isStored())
            continue;
        Field f;
        f.prop = mo->property(i);
        f.key = QString::fromLatin1(f.prop.name());
        f.kind = kindOf(f.prop);
        const QByteArray name = f.prop.name();
        // indexOfMethod compares normalized signatures as text, so these strings must match the
        // glue declarations exactly, with no spaces. A missing method gives -1.
        const int fill = mo->indexOfMethod(QByteArray("sf_fill_" + name + "(QJsonValue)").constData());
        const int dump = mo->indexOfMethod(QByteArray("sf_dump_" + name + "()").constData());
        const int copy = mo->indexOfMethod(QByteArray("sf_copy_" + name + "(QObject*)").constData());
        // All three or none: with one missing, the field keeps the kind its type gave it and is
        // read and written as a plain property.
        if (fill >= 0 && dump >= 0 && copy >= 0) {
            f.kind = Kind::Glue;
            f.fillGlue = mo->method(fill);
            f.dumpGlue = mo->method(dump);
            f.copyGlue = mo->method(copy);
        }
        plan->fields << f;
    }
    return *plan;
}

// Writes a value of the property's own type straight through the meta-call, without a QVariant.
template <class T> void writeRaw(QObject *record, const QMetaProperty &prop, T value) {
    int status = -1;
    int flags = 0;
    // The layout a WriteProperty meta-call expects, with the value's address first. The receiver
    // takes that address as pointing to the property's own type and nothing checks it, so T must
    // be exactly that type: fill uses this for QString and bool only.
    void *argv[] = {&value, nullptr, &status, &flags};
    QMetaObject::metacall(record, QMetaObject::WriteProperty, prop.propertyIndex(), argv);
}

bool fitsInt64(double d) {
    // The largest qint64, about 9.223e18, has no exact double and rounds up to one too many.
    // Bounds a little inside the range keep the later cast defined; NaN and infinity are refused
    // too.
    return std::isfinite(d) && d >= -9.2e18 && d <= 9.2e18;
}

} // namespace

QVariant ModelMapper::toNumber(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toVariant();
    case QJsonValue::Bool:
        return QVariant(qlonglong(value.toBool() ? 1 : 0));
    case QJsonValue::String: {
        const QString s = value.toString().trimmed();
        bool ok = false;
        // Whole numbers are tried first so that long ids keep all their digits: "9007199254740993"
        // stays exact here, while a double would end in 992. "12.50" fails this and becomes the
        // double 12.5.
        const qlonglong n = s.toLongLong(&ok);
        if (ok)
            return QVariant(n);
        const double d = s.toDouble(&ok);
        if (ok && std::isfinite(d))
            return QVariant(d);
        return {};
    }
    default:
        return {};
    }
}

QString ModelMapper::toText(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        // Every text a screen shows from a reply comes through here.
        return ShownText::clean(value.toString());
    case QJsonValue::Double: {
        // Plain decimal digits, never an exponent: 0.0000001 reads "0.0000001", not "1e-07".
        const double d = value.toDouble();
        if (std::isfinite(d) && d != std::floor(d))
            return QString::number(d, 'f', QLocale::FloatingPointShortest);
        // A whole number usually arrives as a qlonglong and takes paramText's default branch, so 5
        // reads "5".
        return paramText(value.toVariant());
    }
    default:
        // A truth value is no text: `true` where a price or a name belongs is none of them.
        return {};
    }
}

QString ModelMapper::paramText(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // A whole double prints as an integer, 3.0 as "3". The bound also keeps the cast to qint64
        // in range; fractions and larger values go to the line below, 2.5 as "2.5".
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return value.toString();
    }
}

// Stricter than toBool: the number 2 and the texts "true", "1.0" and " 1" all give false here,
// since the text is compared untrimmed.
bool ModelMapper::readsAsOne(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() == 1.0;
    case QJsonValue::String:
        return value.toString() == QLatin1String("1");
    default:
        return false;
    }
}

bool ModelMapper::toBool(const QJsonValue &value) {
    if (value.isBool())
        return value.toBool();
    if (value.isString()) {
        const QString s = value.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("yes"))
            return true;
    }
    // Other texts count by their number: "2" is true and "0.0" false. "no", an empty text, null,
    // arrays and objects give no number and so read as false.
    const QVariant n = toNumber(value);
    return n.isValid() && n.toDouble() != 0.0;
}

QVariant ModelMapper::toVariant(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Double:
    case QJsonValue::Bool:
    case QJsonValue::String:
        return value.toVariant();
    // Null, arrays and objects become invalid, so fill leaves a loose field as it was.
    default:
        return {};
    }
}

void ModelMapper::fill(QObject *record, const QJsonObject &json) {
    if (!record)
        return;
    const Plan &plan = planFor(record->metaObject());
    for (const Field &f : plan.fields) {
        const auto it = json.constFind(f.key);
        if (it == json.constEnd())
            continue;
        const QJsonValue v = it.value();
        // An explicit null counts like a missing key: it does not reset a field filled earlier.
        if (v.isNull() || v.isUndefined())
            continue;
        // Stays invalid when the value does not fit, and then the write after the switch is
        // skipped. Text, Bool and Glue do their own writing and continue past it.
        QVariant out;
        switch (f.kind) {
        case Kind::Text: {
            QString s = toText(v);
            if (!s.isNull())
                writeRaw(record, f.prop, std::move(s));
            continue;
        }
        case Kind::Int: {
            const QVariant n = toNumber(v);
            // Range is checked before narrowing: 3000000000 leaves an int field untouched instead
            // of wrapping to a negative number.
            if (n.typeId() == QMetaType::LongLong) {
                const qlonglong x = n.toLongLong();
                if (x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max())
                    out = int(x);
            } else if (n.isValid()) {
                // A fraction is cut toward zero, so 3.7 is stored as 3.
                const double d = n.toDouble();
                if (std::isfinite(d) && d >= std::numeric_limits<int>::min() &&
                    d <= std::numeric_limits<int>::max())
                    out = int(d);
            }
            break;
        }
        case Kind::LongLong: {
            const QVariant n = toNumber(v);
            if (n.typeId() == QMetaType::LongLong)
                out = n;
            else if (n.isValid() && fitsInt64(n.toDouble()))
                out = qlonglong(n.toDouble());
            break;
        }
        case Kind::Double: {
            const QVariant n = toNumber(v);
            if (n.isValid())
                out = n.toDouble();
            break;
        }
        case Kind::Bool:
            // toBool gives false for an array or object too, so the type is checked first;
            // otherwise such a value would switch the field off.
            if (v.isBool() || v.isDouble() || v.isString())
                writeRaw(record, f.prop, toBool(v));
            continue;
        case Kind::Variant: {
            const QVariant n = v.isString() ? toNumber(v) : toVariant(v);
            if (n.isValid())
                out = QVariant::fromValue(n);
            break;
        }
        case Kind::StringList:
            if (v.isArray()) {
                QStringList list;
                for (const QJsonValue &e : v.toArray()) {
                    // Elements that are neither text nor number are dropped: [7, null, true] gives
                    // one entry, "7". An empty array still writes an empty list, replacing the old
                    // one.
                    const QString s = toText(e);
                    if (!s.isNull())
                        list << s;
                }
                out = list;
            }
            break;
        case Kind::Json:
            out = QVariant::fromValue(v);
            break;
        case Kind::JsonObject:
            if (v.isObject())
                out = QVariant::fromValue(v.toObject());
            break;
        case Kind::JsonArray:
            if (v.isArray())
                out = QVariant::fromValue(v.toArray());
            break;
        case Kind::VariantMap:
            if (v.isObject())
                out = v.toObject().toVariantMap();
            break;
        case Kind::VariantList:
            if (v.isArray())
                out = v.toArray().toVariantList();
            break;
        case Kind::Glue: {
            bool filled = false;
            // The call has to be direct, because a queued one cannot hand back a return value.
            f.fillGlue.invoke(record, Qt::DirectConnection, Q_RETURN_ARG(bool, filled), Q_ARG(QJsonValue, v));
            continue;
        }
        case Kind::Other: {
            QVariant raw = v.toVariant();
            // convert turns raw into the property's type in place; only on success does it reach
            // the write.
            if (raw.convert(f.prop.metaType()))
                out = raw;
            break;
        }
        }
        if (out.isValid())
            f.prop.write(record, out);
    }
}

void ModelMapper::copyFields(const QObject *from, QObject *into) {
    // The same class is required because one plan, with its property indexes and glue methods, is
    // applied to both objects.
    if (!from || !into || from->metaObject() != into->metaObject())
        return;
    const Plan &plan = planFor(from->metaObject());
    for (const Field &f : plan.fields) {
        // invoke takes a non-const object, hence the cast on the source.
        if (f.kind == Kind::Glue)
            f.copyGlue.invoke(const_cast<QObject *>(from), Qt::DirectConnection, Q_ARG(QObject *, into));
        else if (f.prop.isWritable())
            f.prop.write(into, f.prop.read(from));
    }
}

QJsonObject ModelMapper::dump(const QObject *record) {
    QJsonObject json;
    if (!record)
        return json;
    const Plan &plan = planFor(record->metaObject());
    for (const Field &f : plan.fields) {
        if (f.kind == Kind::Glue) {
            // Starts as Undefined, so a glue call that fails or returns Undefined leaves the key
            // out.
            QJsonValue v(QJsonValue::Undefined);
            f.dumpGlue.invoke(const_cast<QObject *>(record), Qt::DirectConnection,
                              Q_RETURN_ARG(QJsonValue, v));
            if (!v.isUndefined())
                json.insert(f.key, v);
            continue;
        }
        const QVariant value = f.prop.read(record);
        switch (f.kind) {
        case Kind::Text:
            // A null text is left out, while an empty but non-null one is written as "".
            if (!value.toString().isNull())
                json.insert(f.key, value.toString());
            break;
        case Kind::Int:
        case Kind::LongLong:
            // Goes in as a 64-bit integer rather than a double, so ids above 2^53 keep their
            // digits.
            json.insert(f.key, value.toLongLong());
            break;
        case Kind::Double:
            // JSON has no form for NaN or infinity, so such a field is left out.
            if (std::isfinite(value.toDouble()))
                json.insert(f.key, value.toDouble());
            break;
        case Kind::Bool:
            json.insert(f.key, value.toBool());
            break;
        case Kind::Variant: {
            const QVariant inner = value.value<QVariant>();
            if (inner.isValid() && !inner.isNull())
                json.insert(f.key, QJsonValue::fromVariant(inner));
            break;
        }
        case Kind::StringList:
            json.insert(f.key, QJsonArray::fromStringList(value.toStringList()));
            break;
        case Kind::Json: {
            const QJsonValue v = value.value<QJsonValue>();
            // Unlike the Other case, a null is written here; fill skips it when reading the JSON
            // back.
            if (!v.isUndefined())
                json.insert(f.key, v);
            break;
        }
        case Kind::JsonObject:
            json.insert(f.key, value.value<QJsonObject>());
            break;
        case Kind::JsonArray:
            json.insert(f.key, value.value<QJsonArray>());
            break;
        case Kind::VariantMap:
            json.insert(f.key, QJsonObject::fromVariantMap(value.toMap()));
            break;
        case Kind::VariantList:
            json.insert(f.key, QJsonArray::fromVariantList(value.toList()));
            break;
        // Handled before the switch; listed so that the switch names each kind.
        case Kind::Glue:
            break;
        case Kind::Other: {
            const QJsonValue v = QJsonValue::fromVariant(value);
            // A type with no JSON or text form comes back from fromVariant as null, and its key is
            // left out.
            if (!v.isNull() && !v.isUndefined())
                json.insert(f.key, v);
            break;
        }
        }
    }
    return json;
}
