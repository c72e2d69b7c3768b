#pragma once
#include <QStringList>

// The search-history rule: at most 10 texts without repeats, oldest first, newest last.
void enqueue(QStringList &list, const QString &text);
