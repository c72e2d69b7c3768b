/*
 * Text is put both on the system clipboard and in m_text. Reading prefers the clipboard and falls
 * back on m_text when there is none or it holds no text.
 */
#include "platform/system/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

Pasteboard *Pasteboard::generalPasteboard() {
    static Pasteboard board;
    return &board;
}

void Pasteboard::setString(const QString &text) {
    m_text = text;
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString Pasteboard::string() const {
    if (auto *clipboard = QGuiApplication::clipboard()) {
        const QString text = clipboard->text();
        if (!text.isEmpty())
            return text;
    }
    return m_text;
}
