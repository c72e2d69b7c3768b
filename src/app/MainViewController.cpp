#include "app/MainViewController.h"

#include "app/HBView.h"
#include "framework/FeatureContract.h"
#include "framework/Site.h"
#include "framework/TabRoots.h"
#include "framework/UnreadCounts.h"
#include "framework/UserInfo.h"
#include "framework/util/CustomBorder.h"
#include "framework/util/ShownNumber.h"
#include "platform/VariantValue.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

#include <QJsonObject>
#include <QLabel>
#include <QMetaMethod>

namespace {
QPointer<MainViewController> &frame() {
    static QPointer<MainViewController> one;
    return one;
}

const QString OrdersTitle = QStringLiteral("订单明细");
const QString MoreTitle = QStringLiteral("更多");

// Blank once spaces and tabs are trimmed from both ends (a missing text too).
bool isBlank(const QString &text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return begin == end;
}

QVariantMap asMap(const QVariant &object) {
    if (object.typeId() == QMetaType::QJsonObject)
        return object.toJsonObject().toVariantMap();
    return object.toMap();
}

// A reply's or notification's number or text as the amount to show; empty when it is no plain
// amount.
QString amountText(const QVariant &value) {
    const QString text =
        value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 15) : value.toString();
    return ShownNumber::plainAmount(text);
}
} // namespace

MainViewController::MainViewController(QObject *parent) : TabBarController(parent) {}

MainViewController::~MainViewController() {
    NotificationCenter::defaultCenter()->removeObserver(this);
}

MainViewController *MainViewController::sharedInstance() {
    return frame();
}
int MainViewController::getOrderNum() {
    return UnreadCounts::getOrderNum();
}
int MainViewController::getInfoNum() {
    return UnreadCounts::getInfoNum();
}
void MainViewController::clearInfoNum() {
    UnreadCounts::clearInfoNum();
}
void MainViewController::resetCounts() {
    UnreadCounts::resetCounts();
}

void MainViewController::viewDidLoad() {
    TabBarController::viewDidLoad();
    frame() = this;
    // The bar's children (badges, the border line) never draw outside it.
    TabBar *bar = tabBar();

    NotificationCenter *center = NotificationCenter::defaultCenter();
    center->addObserver(this, Notifications::loginSuccess,
                        [this](const Notification &n) { loginSuccess(n); });
    // Opening the store ends a registration or a phone binding: someone new is signed in.
    center->addObserver(this, Notifications::registerSiteSuccess,
                        [this](const Notification &) { tellEveryRoot(RootOperations::loginSuccess); });
    center->addObserver(this, Notifications::logoutSuccess,
                        [this](const Notification &) { logoutSuccess(); });
    center->addObserver(this, Notifications::displayHb, [this](const Notification &n) { displayHb(n); });
    // The home tab clears the notice count through the framework; the "更多" tab follows.
    connect(UnreadCounts::shared(), &UnreadCounts::infoNumCleared, this, [this] {
        if (frame() == this)
            hiddenInfoNum();
    });

    const QList<ViewController *> tabs = viewControllers();
    for (int i = 1; i <= 5 && i <= tabs.size(); ++i) {
        TabBarItem *item = tabs.at(i - 1)->tabBarItem();
        item->setImage(Image::imageNamed(QStringLiteral("tab%1.png").arg(i)));
        item->setSelectedImage(Image::imageNamed(QStringLiteral("tab%1_h.png").arg(i)));
    }
    setDelegate(this);

    const int orderNum = UnreadCounts::getOrderNum();
    if (orderNum > 0 && tabs.size() > OrdersTab)
        tabs.at(OrdersTab)->tabBarItem()->setBadgeValue(QString::number(orderNum));
    CustomBorder::addTopBorder(bar);

    if (tabs.size() > StoreTab) {
        const qint64 added =
            integerValue(UserDefaults::standardUserDefaults()->objectForKey(DefaultsKeys::addNum));
        tabs.at(StoreTab)->tabBarItem()->setBadgeValue(added != 0 ? QString::number(added) : QString());
    }
}

void MainViewController::viewDidAppear(bool animated) {
    TabBarController::viewDidAppear(animated);
    gate();
}

void MainViewController::gate() {
    UserInfo *user = UserInfo::sharedInstance();
    const bool signedIn = user && user->openinfo();
    if (signedIn && !isBlank(user->site() ? user->site()->shopname() : QString()))
        return;
    // The sign-in screen shows: nothing of an earlier sign-in stays stored behind it.
    if (!signedIn)
        UserInfo::dropStored();
    // One sign-in flow at a time: nothing when something already covers the frame.
    if (presentedViewController())
        return;
    Storyboard *board = Storyboard::storyboardWithName(QStringLiteral("Main"));
    ViewController *login =
        board->instantiateViewControllerWithIdentifier(QStringLiteral("LoginNavController"));
    if (!login)
        return;
    if (signedIn) {
        ViewController *openStore =
            board->instantiateViewControllerWithIdentifier(QStringLiteral("Register5ViewController"));
        if (auto *nav = qobject_cast<NavigationController *>(login); nav && openStore)
            nav->pushViewController(openStore, false);
        else
            delete openStore;
    }
    presentViewController(login, false);
}

ViewController *MainViewController::rootOfTab(int index) const {
    return TabRoots::rootOf(this, index);
}

bool MainViewController::tellRoot(int index, const char *operation) const {
    return TabRoots::tell(this, index, operation);
}

void MainViewController::notice(const QVariant &ordernum, const QVariant &infonum) {
    // Both counts read alike: one that is no whole number badges nothing.
    UnreadCounts::setCounts(ordernum, infonum);
    const int orderNum = UnreadCounts::getOrderNum();
    const int infoNum = UnreadCounts::getInfoNum();
    const QList<ViewController *> tabs = viewControllers();
    if (tabs.size() > OrdersTab) {
        // A count of 0 (or less) takes the badge away: no new orders are left to point at.
        tabs.at(OrdersTab)->tabBarItem()->setBadgeValue(orderNum > 0 ? QString::number(orderNum) : QString());
    }
    if (infoNum > 0)
        tellRoot(HomeTab, RootOperations::displayNotice);
}

void MainViewController::hiddenInfoNum() {
    tellRoot(MoreTab, RootOperations::hideNotice);
}

void MainViewController::tellEveryRoot(const char *operation) {
    const QList<ViewController *> tabs = viewControllers();
    for (int i = 0; i < tabs.size(); ++i)
        TabRoots::restart(this, i, operation);
}

void MainViewController::loginSuccess(const Notification &) {
    tellEveryRoot(RootOperations::loginSuccess);
    setSelectedIndex(HomeTab);
}

void MainViewController::logoutSuccess() {
    // The counts and badges were the signed-out account's.
    UnreadCounts::resetCounts();
    UserDefaults::standardUserDefaults()->setInteger(0, DefaultsKeys::addNum);
    for (ViewController *tab : viewControllers())
        tab->tabBarItem()->setBadgeValue(QString());
    tellEveryRoot(RootOperations::logoutSuccess);
}

void MainViewController::displayHb(const Notification &notification) {
    const QVariantMap object = asMap(notification.object);
    if (!object.contains("hashb") || !object.value("hashb").toBool())
        return;
    HBView *hb = HBView::instanceHBView();
    const QString amount = amountText(object.value("hbamount"));
    // The packet was granted even when its amount cannot be read; it is just not told as 0.
    hb->hbView->setText(amount);
    hb->yeView->setText(amount.isEmpty() ? QString() : QStringLiteral("账户余额：%1").arg(amount));
    hb->yeView->setVisible(!amount.isEmpty());
    hb->show();
}

void MainViewController::didSelectViewController(TabBarController *, ViewController *controller) {
    const QString title = controller ? controller->tabBarItem()->title() : QString();
    if (UnreadCounts::getOrderNum() > 0 && title == OrdersTitle) {
        UnreadCounts::setOrderNum(0);
        const QList<ViewController *> tabs = viewControllers();
        if (tabs.size() > OrdersTab)
            tabs.at(OrdersTab)->tabBarItem()->setBadgeValue(QString());
        // Also when the tab was shown already (the badge came meanwhile): the new orders show.
        tellRoot(int(tabs.indexOf(controller)), RootOperations::showNewOrders);
    } else if (title == MoreTitle) {
        if (UnreadCounts::getInfoNum() > 0) {
            UnreadCounts::resetInfoNum();
        } else if (m_hasUpdate > 0) {
            m_hasUpdate = 0;
            const QList<ViewController *> tabs = viewControllers();
            tellRoot(int(tabs.indexOf(controller)), RootOperations::displayUpdate);
        }
    }
}
