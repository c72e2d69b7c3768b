#pragma once
#include "platform/ui/ProgressOverlay.h"

#include <QPointer>

class LoadingView;

// The app-wide progress and message display. One overlay, made on first use, that leaves the
// window when hidden; every sharedInstance() puts a fresh spinner into it.
class HUD : public ProgressOverlay {
    Q_OBJECT
public:
    static HUD *sharedInstance();
    // The spinner now in the overlay.
    static LoadingView *loadingView();

    // Called around most sends; they show nothing.
    static void wait() {}
    static void finished() {}
    // The spinner with "加载中..." over the window, and its removal (at once).
    static void wait1();
    static void finished1();
    // The same spinner and text inside a screen's own view, so it goes with the screen; hidden
    // by finished1 as well.
    static void wait1In(QWidget *view);
    // A short text that leaves by itself after 1 second.
    static void tips(const QString &text);
    // An alert "提示" with the text and "确定".
    static void msg(const QString &text);
    // The alert "提示" with the object's `msg`; nothing when its `errorcode` reads as 1 or it has
    // no `msg` (a refusal about a session that has since ended). Nothing either when the screen
    // that owns the failing call (the nearest screen among the object's parents) is out of sight
    // (OffScreenFailureListener::inSight): a call it made in the background says nothing over
    // another tab or flow, and the screen hears of it to ask again when it is shown.
    static void error(const QObject *failure);

private:
    explicit HUD(QWidget *parent = nullptr);
};
