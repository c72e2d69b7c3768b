#pragma once
#include "framework/Scene.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "widgets/OffScreenFailureListener.h"

#include <QPointer>
#include <QRect>
#include <QVariant>
#include <functional>

class OneOffCall;
class BaseViewModel;
class Response;
class ScrollView;
class UpdateRequest;
struct Notification;

// The base of the app's screens. viewDidLoad makes the view model (createViewModel) and from
// then on signs out to the sign-in flow whenever the view model's errorcode reads as 1. While the
// screen is shown it hides the keyboard on a tap and puts a lifted view back when the keyboard
// has gone, and reports the page to the analytics client under its class name.
// A call it made while not on screen fails without an alert (HUD::error); the next time it is
// shown it asks again as a pull-down does (askAgainAfterOffScreenFailure).
// Overrides of the appearance hooks run the base's first.
class BaseViewController : public Scene, public AlertViewDelegate, public OffScreenFailureListener {
    Q_OBJECT
public:
    explicit BaseViewController(QObject *parent = nullptr);

    BaseViewModel *viewModel() const;
    void setViewModel(BaseViewModel *viewModel);
    QRect viewFrame() const { return m_viewFrame; }
    void setViewFrame(const QRect &frame) { m_viewFrame = frame; }
    QString className() const { return m_className; }
    TapGestureRecognizer *tapGestureRecognizer() const { return m_tap; }

    // Opens the web page screen with the address and title, pushed onto this screen's stack.
    void showUrl(const QString &url, const QString &title);
    // An activity page: keeps a copy of the activity (any record with `status`; a record that is
    // no Model is only watched, never owned) in `huodong` and, for
    // type 1 only, pushes the web page screen without animation with the share button
    // "hd_share.png" (enabled while the activity's status is "1" or missing) and lays the
    // one-time tip "HuodongTips" into the window.
    void showUrl(const QString &url, const QString &title, int type, QObject *obj);
    QObject *huodong() const { return m_huodong; }
    void setHuodong(QObject *huodong) { m_huodong = huodong; }
    // Opens the activity share sheet for `huodong` with this screen.
    virtual void btnShareClick(QObject *sender = nullptr);
    // What opens the activity share sheet (the app installs it; the sheet lives above this layer).
    using ActivityShareSheet = std::function<void(BaseViewController *opener, QObject *huodong)>;
    static void setActivityShareSheet(ActivityShareSheet sheet);

    // The update check (on the screen's own engine) and its alert, tagged as optional or forced.
    static constexpr int kOptionalUpdateAlertTag = 1;
    static constexpr int kForcedUpdateAlertTag = 2;
    void checkUpdate();
    virtual void hideUpdate() {}
    void update(const QString &version, const QString &changelog, const QString &updateurl,
                const QVariant &isforceupdate);
    void alertView(AlertView *alertView, int buttonIndex) override;

    // The navigation bar's fade for a scrolling header.
    void delegateScrollViewDidScroll(ScrollView *scrollView);
    void delegateScrollViewDidScroll(double contentOffsetY);
    // The see-through bar over a list that lies under it, faded as the list's offset calls for
    // now (see-through only at its top): for each appearance, where no scroll has come yet.
    void seeThroughBarOver(ScrollView *list);

    // True for none, the null object and a text that is empty once spaces and tabs are trimmed.
    static bool isBlankString(const QVariant &value);

    // Presents the sign-in flow ("LoginNavController") over a screen, unless it is already
    // presented somewhere; true when it was presented now.
    static bool presentLoginFlow(ViewController *over, bool animated = false);
    // The one end of a session on the device, for the sign-out and for a call the server refused
    // with code 1 alike: the stored token and record go, every tab drops the account
    // ("logoutSuccess"), and then the sign-in flow shows over the frame `over` lies in. True when
    // the flow was presented now.
    static bool signOut(ViewController *over);
    // The same end for a call that no screen hears (the engine ends the session for every
    // refusal with code 1 of the session signed in now): over the key window's frame or, while
    // the window has none yet at launch, on the device only (the frame shows the sign-in when it
    // comes).
    static bool signOutOverKeyWindow();

    // A call of ours failed while we were not on screen (HUD::error showed nothing).
    void failedOffScreen() override { m_askAgainWhenShown = true; }
    bool asksAgainWhenShown() const { return m_askAgainWhenShown; }

    StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }
    bool prefersStatusBarHidden() const override { return false; }

protected:
    // Each screen makes its view model here (SceneModel::create) and keeps it with setViewModel.
    virtual void createViewModel() {}
    // Shown again after a call failed off screen: asks anew what a pull-down asks.
    virtual void askAgainAfterOffScreenFailure() { handlePullLoader(nullptr, 0); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    virtual void keyboardWillShow(const Notification &notification);
    virtual void keyboardWillHide(const Notification &notification);
    virtual void keyboardDidHide(const Notification &notification);
    void keyboardHide();

private:
    static void endSessionOnDevice();
    void restoreViewFrame();
    void updateStateChanged(int state);

    QPointer<BaseViewModel> m_viewModel;
    QPointer<QObject> m_huodong;
    QPointer<QObject> m_huodongCopy; // ours, made by showUrl
    QRect m_viewFrame;
    QString m_className;
    QPointer<TapGestureRecognizer> m_tap; // goes with the view, which may go before us
    OneOffCall *m_updateCall = nullptr;
    bool m_askAgainWhenShown = false;
};
