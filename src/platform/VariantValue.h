#pragma once
#include <QVariant>
#include <cmath>

// The whole-number reading of a reply value, as the server's numbers and texts are read
// everywhere: numbers are cut to whole numbers, true is 1, a text is read from its leading
// digits ("1", " 2", "3abc"; none gives 0), an absent value is 0.
inline qint64 integerValue(const QVariant &value) {
    if (!value.isValid() || value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        int i = 0;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        while (i < text.size() && text[i].isDigit())
            ++i;
        return text.left(i).toLongLong();
    }
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok && std::isfinite(d) ? qint64(std::trunc(d)) : 0;
    }
    }
}
