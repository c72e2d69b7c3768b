/*
 * Reads the app's own command line options into fields, checking the values, and hands them to the
 * settings in a separate step. parse() stops at the first problem and may leave earlier values
 * stored, so call apply() only after it returned true.
 */
#include "app/LaunchOptions.h"

#include <QRegularExpression>

#include "framework/AppSettings.h"
#include "platform/store/DataDir.h"
#include "platform/ui/Screen.h"

bool LaunchOptions::isHost(const QString &value) {
    static const QRegularExpression pattern(
        QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:([0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = pattern.match(value);
    if (!m.hasMatch())
        return false;
    // Without a port, group 3 is empty. At most five digits keep toInt() from overflowing, and the
    // range check then refuses 0 and 65536 to 99999.
    if (!m.captured(3).isEmpty()) {
        const int port = m.captured(3).toInt();
        return port >= 1 && port <= 65535;
    }
    return true;
}

bool LaunchOptions::fail(const QString &message) {
    m_message = message;
    return false;
}

bool LaunchOptions::parse(const QStringList &arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        if (option != "--api-host" && option != "--web-host" && option != "--data-dir" &&
            option != "--screen")
            continue; // Qt's own options and anything else are left alone
        if (i + 1 >= arguments.size())
            return fail(QStringLiteral("%1 needs a value").arg(option));
        // Moves past the value too, so it is not read as an option next; an option given twice
        // keeps its last value.
        const QString value = arguments.at(++i);
        if (option == "--api-host" || option == "--web-host") {
            if (!isHost(value))
                return fail(QStringLiteral("%1: not HOST[:PORT]: %2").arg(option, value));
            (option == "--api-host" ? m_apiHost : m_webHost) = value;
        } else if (option == "--data-dir") {
            if (value.isEmpty())
                return fail(QStringLiteral("--data-dir needs a folder"));
            m_dataDir = value;
        } else {
            static const QRegularExpression size(QStringLiteral("^([0-9]{1,4})x([0-9]{1,4})$"));
            const QRegularExpressionMatch m = size.match(value);
            // 375x667 becomes QSize(375, 667). Text of another form becomes the invalid default
            // QSize and goes through the same check as a size that is not offered.
            const QSize s = m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
            if (!Screen::isSupported(s))
                return fail(
                    QStringLiteral("--screen: one of 320x480, 320x568, 375x667, 414x736, not %1").arg(value));
            m_screen = s;
        }
    }
    return true;
}

void LaunchOptions::apply() const {
    // An option that was not given left its field empty, or the size invalid, and its setting is
    // not touched.
    if (!m_apiHost.isEmpty())
        AppSettings::setApiHost(m_apiHost);
    if (!m_webHost.isEmpty())
        AppSettings::setWebHost(m_webHost);
    if (!m_dataDir.isEmpty())
        DataDir::setPath(m_dataDir);
    if (m_screen.isValid())
        Screen::setSize(m_screen);
}
