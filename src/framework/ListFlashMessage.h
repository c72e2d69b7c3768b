#pragma once
#include <QLabel>
#include <QPointer>

class ScrollView;

// The red banner of a list's flashMessage: slides down along the list's top edge in 0.4 s, stays
// 1.2 s, slides back up in 0.4 s and goes. A second message while one shows takes over the banner
// and starts the slide again.
class ListFlashMessage {
public:
    static void show(ScrollView *list, QPointer<QLabel> &label, const QString &text);
};
