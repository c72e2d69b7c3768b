/*
 * A repeated text moves to the end instead of appearing twice.
 */
#include "framework/util/QueueAdditions.h"

void enqueue(QStringList &list, const QString &text) {
    if (!list.isEmpty())
        list.removeOne(text);
    if (list.size() > 9)
        list.removeFirst();
    list.append(text);
}
