#include "widgets/HUD.h"

#include "platform/VariantValue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/LoadingView.h"
#include "widgets/OffScreenFailureListener.h"

namespace {
QPointer<HUD> &overlay() {
    static QPointer<HUD> hud;
    return hud;
}
QPointer<LoadingView> &spinner() {
    static QPointer<LoadingView> view;
    return view;
}

// The screen that owns `object` (a view model's response, a view model, the screen itself), or
// null for a call no screen made.
ViewController *hudOwningScreen(const QObject *object) {
    for (QObject *o = const_cast<QObject *>(object); o; o = o->parent())
        if (auto *screen = qobject_cast<ViewController *>(o))
            return screen;
    return nullptr;
}
} // namespace

HUD::HUD(QWidget *parent) : ProgressOverlay(parent) {}

HUD *HUD::sharedInstance() {
    if (!overlay()) {
        auto *hud = new HUD(Application::sharedApplication()->keyWindow());
        hud->setRemoveFromSuperViewOnHide(true);
        overlay() = hud;
    }
    HUD *hud = overlay();
    if (spinner()) {
        delete spinner().data();
        spinner() = nullptr;
    }
    LoadingView *loading = LoadingView::initWithXib();
    loading->setParent(hud->indicatorContainer());
    loading->setGeometry(hud->indicatorContainer()->rect());
    loading->show();
    loading->startAnimation();
    spinner() = loading;
    return hud;
}

LoadingView *HUD::loadingView() {
    return spinner();
}

void HUD::wait1() {
    HUD *hud = sharedInstance();
    hud->setMode(Indeterminate);
    hud->addTo(Application::sharedApplication()->keyWindow());
    // Over the window it holds the person's input until the action's reply.
    hud->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    hud->setLabelText("加载中...");
    hud->show(true);
}

void HUD::wait1In(QWidget *view) {
    HUD *hud = sharedInstance();
    hud->setMode(Indeterminate);
    hud->addTo(view);
    // A list's first page loading: the list below still takes a pull-down that asks it anew.
    hud->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    hud->setLabelText("加载中...");
    hud->show(true);
}

void HUD::finished1() {
    sharedInstance()->hide(false);
}

void HUD::tips(const QString &text) {
    HUD *hud = sharedInstance();
    hud->setMode(Text);
    hud->addTo(Application::sharedApplication()->keyWindow());
    hud->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    hud->setLabelText(text);
    hud->show(true);
    hud->hide(true, 1000);
}

void HUD::msg(const QString &text) {
    (new AlertView("提示", text, nullptr, "确定"))->show();
}

void HUD::error(const QObject *failure) {
    if (!failure)
        return;
    const QVariant code = failure->property("errorcode");
    if (code.isValid() && !code.isNull() && integerValue(code) == 1)
        return;
    // A refusal about a session that has since ended says nothing to this one.
    const QString text = failure->property("msg").toString();
    if (text.isEmpty())
        return;
    if (ViewController *screen = hudOwningScreen(failure);
        screen && !OffScreenFailureListener::inSight(screen)) {
        if (auto *listener = dynamic_cast<OffScreenFailureListener *>(screen))
            listener->failedOffScreen();
        return;
    }
    msg(text);
}
