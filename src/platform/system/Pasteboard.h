#pragma once
#include <QString>

// The general pasteboard (the desktop clipboard; the last text is also kept here, so it reads
// back even where no clipboard service runs).
class Pasteboard {
public:
    static Pasteboard *generalPasteboard();
    void setString(const QString &text);
    QString string() const;

private:
    QString m_text;
};
