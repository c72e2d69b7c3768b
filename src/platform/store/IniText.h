#pragma once
#include <QByteArray>
#include <QVariantMap>

// The text of an INI file that QSettings (IniFormat) reads back as the same values, made without
// QSettings writing anything: its writes take a lock file beside the settings, made with the
// process's umask. Keys are paths ("kits/qq/installed"); every key goes into [General].
//   StoreWriter::write(path, IniText::encode(values));
class IniText {
public:
    static QByteArray encode(const QVariantMap &values);
    // One value as QSettings spells it in INI, escapes and quotes included.
    static QByteArray value(const QVariant &value);
    static QByteArray key(const QString &key);
};
