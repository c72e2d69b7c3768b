#pragma once
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <type_traits>

#include "platform/Property.h"

// The base of every reply record. A record's fields are Q_PROPERTYs named exactly as the JSON
// keys; every field is optional. Declare them with
//   SF_FIELD(QString, title, setTitle)      text (a number arriving here becomes its decimal text)
//   SF_FIELD(QVariant, state, setState)     a number that may be absent (a numeric text becomes a number)
//   SF_FIELD(int, volume, setVolume)        also qint64, double, bool, QStringList, QJsonObject, ...
//   SF_RECORD(Site, site, setSite)          a nested record (Site derives from Model), owned
//   SF_LIST(Product, list, setList)         a list of records of the element class, owned
//   SF_LOCAL_FIELD(bool, isLock, setIsLock) the app's own state: never read from a reply, never
//                                           in toJson(), so no cache or database keeps it
// (SF_PROPERTY works too where the field must be observable.)
//   auto *reply = Model::initModelFromDictionary<ProductArray>(request->output(), this);
//   QJsonObject archived = reply->toJson();   // the record's JSON text for the object cache
class Model : public QObject {
    Q_OBJECT
public:
    explicit Model(QObject *parent = nullptr) : QObject(parent) {}

    // An empty record of class T (runs its loadModel hook).
    template <class T> static T *create(QObject *parent = nullptr) {
        static_assert(std::is_base_of_v<Model, T>);
        T *record = new T(parent);
        static_cast<Model *>(record)->loadModel();
        return record;
    }

    // A record of class T filled from a JSON object; nullptr where the value is not an object.
    template <class T> static T *initModelFromDictionary(const QJsonValue &json, QObject *parent = nullptr) {
        if (!json.isObject())
            return nullptr;
        T *record = create<T>(parent);
        record->fill(json.toObject());
        return record;
    }

    // Records of class T from a JSON array (entries that are not objects are skipped).
    template <class T> static QList<T *> listFromJson(const QJsonValue &array, QObject *parent = nullptr) {
        QList<T *> list;
        const QJsonArray items = array.toArray();
        list.reserve(items.size());
        for (const QJsonValue &item : items) {
            if (T *record = initModelFromDictionary<T>(item, parent))
                list << record;
        }
        return list;
    }

    template <class T> static QJsonArray listToJson(const QList<T *> &list) {
        QJsonArray array;
        for (const T *record : list) {
            if (record)
                array.append(record->toJson());
        }
        return array;
    }

    // Fills the fields from the keys present in `json`; other fields stay as they are.
    void fill(const QJsonObject &json);
    // The record as JSON: every field that is set (null texts and absent numbers left out).
    QJsonObject toJson() const;
    // A record of the same class with the same fields, field by field, nested records and lists
    // copied too (not the app's own local fields); `parent` owns it. Whatever keeps a record
    // longer than the list that delivered it keeps such a copy.
    Model *copy(QObject *parent = nullptr) const;
    // The same, typed: `Goods *kept = Model::copyOf(goods, this);` (null for null).
    template <class T> static T *copyOf(const T *record, QObject *parent = nullptr) {
        static_assert(std::is_base_of_v<Model, T>);
        return record ? static_cast<T *>(record->copy(parent)) : nullptr;
    }
    QByteArray toJsonText() const { return QJsonDocument(toJson()).toJson(QJsonDocument::Compact); }
    // A record restored from its JSON text; nullptr for damaged text.
    template <class T> static T *fromJsonText(const QByteArray &text, QObject *parent = nullptr) {
        const QJsonDocument doc = QJsonDocument::fromJson(text);
        return doc.isObject() ? initModelFromDictionary<T>(doc.object(), parent) : nullptr;
    }

protected:
    // Runs once when the record is made through create / initModelFromDictionary.
    virtual void loadModel() {}

    // Takes ownership of a nested record, dropping the earlier one it owned.
    template <class T> static void adopt(QObject *owner, T *&slot, T *value) {
        if (slot == value)
            return;
        if (slot && slot->parent() == owner)
            slot->deleteLater();
        slot = value;
        if (value)
            value->setParent(owner);
    }
};

// A nested record field, filled from a JSON object under the same key.
#define SF_RECORD(Type, name, Setter)                                                                        \
    Q_PROPERTY(Type *name READ name WRITE Setter)                                                            \
public:                                                                                                      \
    Type *name() const {                                                                                     \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(Type *value) {                                                                               \
        Model::adopt(this, m_##name, value);                                                                 \
    }                                                                                                        \
    Q_INVOKABLE bool sf_fill_##name(const QJsonValue &json) {                                                \
        if (!json.isObject())                                                                                \
            return false;                                                                                    \
        Setter(Model::initModelFromDictionary<Type>(json, this));                                            \
        return true;                                                                                         \
    }                                                                                                        \
    Q_INVOKABLE QJsonValue sf_dump_##name() const {                                                          \
        return m_##name ? QJsonValue(m_##name->toJson()) : QJsonValue(QJsonValue::Undefined);                \
    }                                                                                                        \
    Q_INVOKABLE void sf_copy_##name(QObject *into) const {                                                   \
        static_cast<std::remove_cv_t<std::remove_pointer_t<decltype(this)>> *>(into)->Setter(                \
            Model::copyOf<Type>(m_##name, into));                                                            \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type *m_##name = nullptr;

// A list of records of the element class Type, filled from a JSON array under the same key.
#define SF_LIST(Type, name, Setter)                                                                          \
    Q_PROPERTY(QList<Type *> name READ name WRITE Setter)                                                    \
public:                                                                                                      \
    QList<Type *> name() const {                                                                             \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(const QList<Type *> &value) {                                                                \
        m_##name = value;                                                                                    \
        for (Type * item : m_##name)                                                                         \
            if (item)                                                                                        \
                item->setParent(this);                                                                       \
    }                                                                                                        \
    Q_INVOKABLE bool sf_fill_##name(const QJsonValue &json) {                                                \
        if (!json.isArray())                                                                                 \
            return false;                                                                                    \
        Setter(Model::listFromJson<Type>(json, this));                                                       \
        return true;                                                                                         \
    }                                                                                                        \
    Q_INVOKABLE QJsonValue sf_dump_##name() const {                                                          \
        return Model::listToJson(m_##name);                                                                  \
    }                                                                                                        \
    Q_INVOKABLE void sf_copy_##name(QObject *into) const {                                                   \
        QList<Type *> copies;                                                                                \
        copies.reserve(m_##name.size());                                                                     \
        for (const Type *item : m_##name)                                                                    \
            if (item)                                                                                        \
                copies << Model::copyOf<Type>(item, into);                                                   \
        static_cast<std::remove_cv_t<std::remove_pointer_t<decltype(this)>> *>(into)->Setter(copies);        \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    QList<Type *> m_##name;

// A field the app keeps for itself: not filled from JSON and left out of toJson().
#define SF_LOCAL_FIELD(Type, name, Setter)                                                                   \
    Q_PROPERTY(Type name READ name WRITE Setter STORED false)                                                \
public:                                                                                                      \
    Type name() const {                                                                                      \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(Type const &value) {                                                                         \
        m_##name = value;                                                                                    \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type m_##name{};
