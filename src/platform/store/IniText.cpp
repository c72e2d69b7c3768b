#include "platform/store/IniText.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QStringView>

namespace {
bool isHexDigit(char16_t ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// The value as QSettings spells it before escaping: plain texts and numbers as text, anything
// else as a QDataStream picture of the variant.
QString spelled(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + u')';
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + u')';
        // A text of its own that begins with "@" is told from the markers by a second "@".
        if (text.startsWith(u'@'))
            text.prepend(u'@');
        return text;
    }
    default: {
        const bool dateTime = value.metaType().id() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
        }
        return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QString::fromLatin1(bytes) + u')';
    }
    }
}

// A named escape for the control characters that have one, else 0.
char namedEscape(char16_t ch) {
    switch (ch) {
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    case '\v':
        return 'v';
    case '"':
        return '"';
    case '\\':
        return '\\';
    default:
        return 0;
    }
}
} // namespace

QByteArray IniText::value(const QVariant &value) {
    const QString text = spelled(value);
    // The pictures hold bytes, one a character; texts are written in UTF-8.
    const bool bytes = text.startsWith(QLatin1String("@ByteArray(")) ||
                       text.startsWith(QLatin1String("@Variant(")) ||
                       text.startsWith(QLatin1String("@DateTime("));
    QByteArray out;
    bool quoted = text.startsWith(u' ') || text.endsWith(u' ');
    // A hex or octal escape reads every digit after it, so a digit that follows one is escaped too.
    bool escapeDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            quoted = true;
        if (escapeDigit && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeDigit = false;
        if (ch == 0) {
            out += "\\0";
            escapeDigit = true;
        } else if (const char named = namedEscape(ch)) {
            out += '\\';
            out += named;
        } else if (ch <= 0x1F || (ch >= 0x7F && bytes)) {
            out += "\\x" + QByteArray::number(ch, 16);
            escapeDigit = true;
        } else if (ch >= 0x7F) {
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            out += QStringView(text).mid(i, n).toUtf8();
            i += n - 1;
        } else {
            out += char(ch);
        }
    }
    if (quoted)
        out = '"' + out + '"';
    return out;
}

QByteArray IniText::key(const QString &key) {
    QByteArray out;
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                   ch == '_' || ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%' + QByteArray::number(ch, 16).toUpper().rightJustified(2, '0');
        } else {
            out += "%U" + QByteArray::number(ch, 16).toUpper().rightJustified(4, '0');
        }
    }
    return out;
}

QByteArray IniText::encode(const QVariantMap &values) {
    QByteArray out = "[General]\n";
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out += key(it.key()) + '=' + value(it.value()) + '\n';
    return out;
}
