/*
 * Gives screens their shared behaviour: keyboard handling, page statistics, the end of a session,
 * web and activity pages, the update check and the fading navigation bar. viewDidLoad sets up the
 * tap, the view model and the errorcode watch, and the appearance hooks add and remove the
 * keyboard observers in pairs. A session ends through signOut, which clears the user, posts the
 * logout notification and then presents the sign-in flow. The update check runs from checkUpdate
 * through updateStateChanged to an alert, whose tag and button index decide whether the store page
 * opens.
 */
#include "framework/BaseViewController.h"

#include "framework/AppStore.h"
#include "framework/BaseViewModel.h"
#include "framework/FeatureContract.h"
#include "framework/Model.h"
#include "framework/OneOffCall.h"
#include "framework/Response.h"
#include "framework/UpdateRequest.h"
#include "framework/UserInfo.h"
#include "framework/VersionText.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/Analytics.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "widgets/HUD.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/TipsView.h"

#include <QPushButton>

#include <QJsonObject>
#include <QJsonValue>

BaseViewController::BaseViewController(QObject *parent) : Scene(parent) {}

BaseViewModel *BaseViewController::viewModel() const {
    return m_viewModel;
}

void BaseViewController::setViewModel(BaseViewModel *viewModel) {
    m_viewModel = viewModel;
}

void BaseViewController::viewDidLoad() {
    Scene::viewDidLoad();
    // Read here because in the constructor metaObject() would still describe the base class.
    m_className = QString::fromLatin1(metaObject()->className());
    // A tap ends editing and still reaches what it hit, so one click on a button both hides the
    // keyboard and presses it; a tap on a text field leaves that field editing.
    m_tap = new TapGestureRecognizer(view(), [this] { keyboardHide(); });
    m_tap->setCancelsTouchesInView(false);
    m_tap->setShouldReceiveTouch([](QWidget *touched) { return !Keyboard::isInTextInput(touched); });
    // A screen can outlive its window and view: the keyboard is none of its business then.
    // The view goes first when the screen itself is being destroyed: touch only its QObject then.
    QObject *observer = this;
    connect(view(), &QObject::destroyed, this, [observer] {
        NotificationCenter *center = NotificationCenter::defaultCenter();
        center->removeObserver(observer, Keyboard::WillShowNotification);
        center->removeObserver(observer, Keyboard::DidHideNotification);
    });
    // The view model must be set by the time this returns: the errorcode watch below is attached
    // once, and setViewModel only stores the pointer.
    createViewModel();
    Looks::fill(view(), Palette::background);
    if (m_viewModel) {
        observe(m_viewModel.data(), &BaseViewModel::errorcodeChanged, this, [this](const QVariant &code) {
            if (Response::endsSession(code))
                signOut(this);
        });
    }
}

bool BaseViewController::presentLoginFlow(ViewController *over, bool animated) {
    if (!over)
        return false;
    // One sign-in flow at a time: look along every presentation from the window's root.
    QList<ViewController *> roots;
    if (Window *window = Application::sharedApplication()->keyWindow())
        roots << window->rootViewController();
    // The outermost parent of `over` is searched as well as the window's root, since `over` may
    // lie in a chain that the root does not lead to.
    ViewController *top = over;
    while (top->parentViewController())
        top = top->parentViewController();
    roots << top;
    for (ViewController *root : roots)
        for (ViewController *c = root; c; c = c->presentedViewController()) {
            if (c->storyboardIdentifier() == "LoginNavController")
                return false;
            // Following the presenters backwards also finds the flow when `over` itself was
            // presented from within it.
            for (ViewController *p = c->presentingViewController(); p; p = p->presentingViewController())
                if (p->storyboardIdentifier() == "LoginNavController")
                    return false;
        }
    ViewController *login =
        Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("LoginNavController");
    if (!login)
        return false;
    over->presentViewController(login, animated);
    return true;
}

bool BaseViewController::signOut(ViewController *over) {
    if (!over)
        return false;
    // Every tab goes back to its root, which may take `over` off its stack: the flow is shown
    // over the frame it lay in.
    ViewController *outermost = over;
    while (outermost->parentViewController())
        outermost = outermost->parentViewController();
    // Observers of the logout notification may destroy the frame, so it is held weakly; if it has
    // gone, nothing is presented and the result is false.
    QPointer<ViewController> frame(outermost);
    endSessionOnDevice();
    return frame && presentLoginFlow(frame, false);
}

bool BaseViewController::signOutOverKeyWindow() {
    Window *window = Application::sharedApplication()->keyWindow();
    if (ViewController *root = window ? window->rootViewController() : nullptr)
        return signOut(root);
    endSessionOnDevice();
    return false;
}

void BaseViewController::endSessionOnDevice() {
    if (!UserInfo::sharedInstance())
        return;
    // The user is cleared before the notification goes out, so observers do their work after the
    // session has ended.
    UserInfo::clear();
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::logoutSuccess);
}

void BaseViewController::viewWillAppear(bool animated) {
    Scene::viewWillAppear(animated);
    NotificationCenter *center = NotificationCenter::defaultCenter();
    // Removing first keeps one observer per notification even if this hook runs twice with no
    // disappearance in between.
    center->removeObserver(this, Keyboard::WillShowNotification);
    center->removeObserver(this, Keyboard::DidHideNotification);
    center->addObserver(this, Keyboard::WillShowNotification,
                        [this](const Notification &n) { keyboardWillShow(n); });
    // Both hide hooks hang on the DidHide notification, so keyboardWillHide also runs only once
    // the keyboard has gone.
    center->addObserver(this, Keyboard::DidHideNotification, [this](const Notification &n) {
        keyboardWillHide(n);
        keyboardDidHide(n);
    });
    Analytics::beginLogPageView(m_className);
    if (m_askAgainWhenShown) {
        // Cleared before asking, so that a failure noted during the new attempt stays marked for
        // the next appearance.
        m_askAgainWhenShown = false;
        askAgainAfterOffScreenFailure();
    }
}

void BaseViewController::viewDidAppear(bool animated) {
    Scene::viewDidAppear(animated);
    // The geometry on appearing is the resting place that restoreViewFrame returns to.
    m_viewFrame = view()->geometry();
}

void BaseViewController::viewWillDisappear(bool animated) {
    Scene::viewWillDisappear(animated);
    NotificationCenter *center = NotificationCenter::defaultCenter();
    center->removeObserver(this, Keyboard::WillShowNotification);
    center->removeObserver(this, Keyboard::DidHideNotification);
    Analytics::endLogPageView(m_className);
}

void BaseViewController::keyboardWillShow(const Notification &) {}

void BaseViewController::keyboardWillHide(const Notification &) {
    restoreViewFrame();
}

void BaseViewController::keyboardDidHide(const Notification &) {
    restoreViewFrame();
}

void BaseViewController::restoreViewFrame() {
    if (!isViewLoaded())
        return;
    // Only the vertical position is compared: a view lifted from 0 to -120 goes back, while one
    // whose height alone changed is left as it is. Before the first appearance the stored frame is
    // invalid, unless setViewFrame gave one, and nothing moves.
    if (view()->y() != m_viewFrame.y() && m_viewFrame.isValid())
        ViewAnimation::animateFrame(view(), m_viewFrame, 300);
}

void BaseViewController::keyboardHide() {
    Keyboard::endEditing(view());
    // A text field in the navigation bar lies outside the screen's own view, so the bar is asked
    // separately.
    if (NavigationController *nav = navigationController())
        Keyboard::endEditing(nav->navigationBar());
}

void BaseViewController::showUrl(const QString &url, const QString &title) {
    ViewController *web =
        Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("WebViewController");
    if (!web)
        return;
    // The address is passed by property name, which spares this class the web screen's type. The
    // name must match exactly: setProperty accepts an undeclared one as a dynamic property.
    web->setProperty("strUrl", url);
    web->setTitle(title);
    web->setHidesBottomBarWhenPushed(true);
    if (NavigationController *nav = navigationController())
        nav->pushViewController(web, true);
    else
        web->deleteLater();
}

namespace {
// One opener serves all screens. It is empty until the app installs one, which is why
// btnShareClick tests it before calling.
BaseViewController::ActivityShareSheet &activityShareSheet() {
    static BaseViewController::ActivityShareSheet sheet;
    return sheet;
}
} // namespace

void BaseViewController::setActivityShareSheet(ActivityShareSheet sheet) {
    activityShareSheet() = std::move(sheet);
}

void BaseViewController::showUrl(const QString &url, const QString &title, int type, QObject *obj) {
    // The screen keeps a copy of its own: the caller's record stays the caller's.
    if (m_huodongCopy)
        m_huodongCopy->deleteLater();
    // deleteLater leaves the previous copy alive until control returns to the event loop, so a
    // caller may pass the current huodong() back in and it can still be copied here. An object
    // that is no Model is held through a QPointer, which turns null when that object dies.
    const auto *record = qobject_cast<const Model *>(obj);
    m_huodongCopy = record ? record->copy(this) : nullptr;
    m_huodong = m_huodongCopy ? static_cast<QObject *>(m_huodongCopy) : obj;
    // Other types still replace the stored activity; they just open no page.
    if (type != 1)
        return;
    NavigationController *nav = navigationController();
    ViewController *web =
        Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("WebViewController");
    if (!web || !nav) {
        // Either of the two may be missing; deleting a null pointer does nothing, so one branch
        // serves both cases.
        delete web;
        return;
    }
    web->setProperty("strUrl", url);
    web->setTitle(title);
    web->setHidesBottomBarWhenPushed(true);

    const QPixmap picture = Image::imageNamed("hd_share.png");
    auto *share = new QPushButton;
    share->setObjectName("hd_share");
    share->setFlat(true);
    // The width is capped at 40: a picture 60 wide gets a button 40 wide, one 24 wide a button of
    // 24.
    share->setFixedSize(qMin(picture.width(), 40), 40);
    share->setIcon(picture);
    share->setIconSize(picture.size());
    share->setStyleSheet("QPushButton { border: none; background: transparent; }");
    // The status is read by property name, so an object without one yields an empty text and
    // leaves sharing enabled, while "0" disables it.
    const QString status = obj ? obj->property("status").toString() : QString();
    share->setEnabled(status.isEmpty() || status == "1");
    connect(share, &QPushButton::clicked, this, [this] { btnShareClick(); });
    web->navigationItem()->setRightBarButtonItem(new BarButtonItem(share));
    nav->pushViewController(web, false);

    TipsView::showInWindow(Application::sharedApplication()->keyWindow(), DefaultsKeys::huodongTips,
                           "huodong_tip.png");
}

void BaseViewController::btnShareClick(QObject *) {
    if (activityShareSheet())
        activityShareSheet()(this, m_huodong);
}

void BaseViewController::checkUpdate() {
    // A check still running is replaced by the new one.
    if (!m_updateCall)
        m_updateCall = new OneOffCall(this);
    UpdateRequest *request = m_updateCall->renew<UpdateRequest>();
    request->setCurversion(Application::shortVersion());
    // Observed before send(), so that the sending state, which puts up the wait indicator, is not
    // missed.
    observe(request, &Request::stateChanged, this, [this](int state) { updateStateChanged(state); });
    m_updateCall->send();
    hideUpdate();
}

// The state argument is ignored; the request's own flags decide. Request and response are fetched
// from the call each time, so they belong to its latest renewal.
void BaseViewController::updateStateChanged(int) {
    auto *request = qobject_cast<UpdateRequest *>(m_updateCall->request());
    Response *response = m_updateCall->response();
    if (!request || !response)
        return;
    const QJsonObject reply = request->output();
    if (request->failed()) {
        HUD::finished();
        // The response has to take over the failure first, because the session test and HUD::error
        // below read from it.
        response->initModelFailed(request);
        // Signed in no longer: the session ends here as for any other call of it.
        if (Response::endsSession(response->errorcode())) {
            signOut(this);
            // Returning here keeps the refusal's message from appearing on top of the sign-in
            // flow.
            return;
        }
        // A refusal that carries a changelog shows that text in place of the usual error.
        if (reply.contains("changelog"))
            HUD::msg(QString("\n%1").arg(reply.value("changelog").toVariant().toString()));
        else
            HUD::error(response);
    } else if (request->sending()) {
        HUD::wait();
    } else if (request->succeed()) {
        HUD::finished();
        response->initModelFromDictionary(reply);
        // Only a version above the running one is offered, and once per reply.
        const QString version = reply.value("version").toVariant().toString();
        if (VersionText::isNewer(version, request->curversion()))
            update(version, reply.value("changelog").toVariant().toString(),
                   reply.value("updateurl").toVariant().toString(), reply.value("forceupdate").toVariant());
    }
    // Runs after success and failure alike, whenever the reply had a body to read.
    if (request->hasOutput()) {
        response->initModelFromDictionary(reply);
        UserDefaults *defaults = UserDefaults::standardUserDefaults();
        // Stored only while the defaults hold no such key, so later replies leave the first value
        // standing.
        if (!defaults->hasKey(DefaultsKeys::versionInt) && reply.contains("version_int"))
            defaults->setObject(reply.value("version_int").toVariant(), DefaultsKeys::versionInt);
    }
}

void BaseViewController::update(const QString &version, const QString &changelog, const QString &,
                                const QVariant &isforceupdate) {
    // Leaving out the cancel button shifts the indexes that alertView receives: "更新" is button 1
    // in the optional alert and button 0 in the forced one. The tag tells the two apart, so
    // buttons and tags must change together.
    const bool forced = integerValue(isforceupdate) == 1;
    auto *alert = new AlertView(QString("发现新版本%1").arg(version), changelog, this,
                                forced ? QString() : "取消", {"更新"});
    alert->setTag(forced ? kForcedUpdateAlertTag : kOptionalUpdateAlertTag);
    alert->show();
}

void BaseViewController::alertView(AlertView *alert, int buttonIndex) {
    // Index 0 means cancel under the optional tag but update under the forced one, so the index
    // alone cannot decide.
    if ((alert->tag() == kOptionalUpdateAlertTag && buttonIndex == 1) ||
        (alert->tag() == kForcedUpdateAlertTag && buttonIndex == 0))
        AppStore::openUpdatePage();
}

void BaseViewController::delegateScrollViewDidScroll(ScrollView *scrollView) {
    if (scrollView)
        delegateScrollViewDidScroll(scrollView->contentOffset().y());
}

void BaseViewController::delegateScrollViewDidScroll(double y) {
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    NavigationBar *bar = nav->navigationBar();
    // Offsets from -80 to -54 get the clear picture, and others start at half strength. At -64,
    // clear; at 0, half, since 64 / 114 is about 0.56; at 50 still half, since the quotient is
    // exactly 1; at 51 it passes 1 and the bar turns opaque.
    bar->setBackgroundImage(Looks::barPicture(y >= -80 && y <= -54 ? 0.0 : 0.5));
    if ((y + 64) / 114 > 1) {
        bar->setTranslucent(false);
        bar->setBackgroundImage(Looks::barPicture(1.0));
    } else {
        // Set back explicitly, because an earlier, deeper scroll may have left the bar opaque.
        bar->setTranslucent(true);
    }
}

void BaseViewController::seeThroughBarOver(ScrollView *list) {
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // The bar is made see-through first and then adjusted to the list's present offset; in the
    // other order the fade would be overwritten. A null list leaves just the see-through look.
    Looks::seeThroughBar(nav->navigationBar(), 0);
    delegateScrollViewDidScroll(list);
}

// Judges texts only: a number 0 or an empty list counts as not blank, since it is a value.
bool BaseViewController::isBlankString(const QVariant &value) {
    if (!value.isValid() || value.isNull())
        return true;
    QString text;
    switch (value.typeId()) {
    case QMetaType::QString:
        text = value.toString();
        break;
    case QMetaType::QByteArray:
        text = QString::fromUtf8(value.toByteArray());
        break;
    case QMetaType::QJsonValue: {
        const QJsonValue json = value.toJsonValue();
        // A JSON null sits inside a valid variant, so the test at the top does not catch it.
        if (json.isNull() || json.isUndefined())
            return true;
        if (!json.isString())
            return false;
        text = json.toString();
        break;
    }
    default:
        return false;
    }
    // The separator category covers more than the plain space, such as the no-break and the
    // ideographic space. A line break is in neither group, so a text of "\n" is not blank, while
    // an empty text skips the loop and is.
    for (const QChar ch : text)
        if (ch != '\t' && ch.category() != QChar::Separator_Space)
            return false;
    return true;
}
