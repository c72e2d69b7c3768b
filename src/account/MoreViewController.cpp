/*
 * Builds a scrolling menu page once and keeps its header in step with the shared user record.
 * buildPage() lays out the header, the rows and the sign-out button from one table, and each row's
 * click runs the member function stored beside its title. The header is filled by fillHeader(),
 * which is reached from record changes, pull-to-refresh, sign-in and sign-out. The notice and
 * update marks are kept as flags as well as dots, because they can be switched on before the view
 * is loaded.
 */
#include "account/MoreViewController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "framework/AppSettings.h"
#include "framework/FeatureContract.h"
#include "framework/TabRoots.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoChanges.h"
#include "platform/image/ImageLoader.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/PlainLabel.h"

namespace {
// Heights that buildPage() stacks from the top: the first row starts at 110 + 10 = 120, and a
// group of three rows then ends at 120 + 3 * 46 = 258, so the next group starts at 268.
constexpr int kHeaderHeight = 110;
constexpr int kRowHeight = 46;
constexpr int kGap = 10;
} // namespace

MoreViewController::MoreViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("更多"));
}

MoreViewController::~MoreViewController() {
    // The registered callback captures this object, so it must not stay in the notification center
    // after the object is gone.
    NotificationCenter::defaultCenter()->removeObserver(this);
}

void MoreViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_isFrist = true;
    NotificationCenter::defaultCenter()->addObserver(this, Notifications::authSuccess,
                                                     [this](const Notification &n) { authSuccess(n); });
    m_sceneView = new SceneScrollView(view());
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sceneView);
    m_sceneView->setSceneDelegate(this);
    // Creates the labels and dots that the rest of this method uses. It has to come before
    // follow(), whose callback writes to the header labels, and before the content size is taken
    // from the page.
    QWidget *page = buildPage();
    // The header follows the record: a change made on any screen shows here at once.
    UserInfoChanges::follow(this, [this](UserInfo *) { fillHeader(); });
    m_sceneView->setContentSize(QSizeF(page->width(), page->height()));
    // A mark switched on before the view was loaded could only set its flag, as there was no dot
    // to show; the flags are applied here.
    m_noticeDotView->setVisible(m_hasNotice);
    m_updateDotView->setVisible(m_hasUpdate);
}

void MoreViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // This method runs again on each return to the screen, while the pull header is to be added
    // once per loaded view. viewDidLoad() sets the flag and the first appearance clears it.
    if (!m_isFrist)
        return;
    m_sceneView->addHeader();
    m_isFrist = false;
}

QWidget *MoreViewController::buildPage() {
    const int width = Screen::width();
    auto *page = new QWidget(m_sceneView->contentView());

    auto *head = new QWidget(page);
    head->setGeometry(0, 0, width, kHeaderHeight);
    Looks::fill(head, Palette::orange);
    m_avatarView = new PictureView(QRect(15, 20, 70, 70), head);
    m_avatarView->setContentMode(PictureView::ScaleAspectFill);
    // Half of the 70 by 70 frame, so that together with the clipping below the square picture
    // shows as a circle.
    m_avatarView->look().cornerRadius = 35;
    m_avatarView->look().masksToBounds = true;
    m_shopnameView = PlainLabel::make(head, QRect(100, 30, width - 115, 24), 17, Qt::white);
    m_realnameView = PlainLabel::make(head, QRect(100, 60, width - 115, 20), 13, QColor(255, 240, 232));

    int y = kHeaderHeight + kGap;
    struct Row {
        const char *title;
        const char *action;
        // One handler type lets the table hold all the actions. Its QObject * parameter also
        // selects this class's checkUpdate() among the overloads that the header brings in from
        // the base class.
        void (MoreViewController::*fn)(QObject *);
    };
    const QList<QList<Row>> groups{
        {{"个人资料", "shopSetting", &MoreViewController::shopSetting},
         {"实名认证", "auth", &MoreViewController::auth},
         {"修改密码", "changepwd", &MoreViewController::changepwd}},
        {{"店铺设置", "myShopSetting", &MoreViewController::myShopSetting},
         {"我的红包", "notice", &MoreViewController::notice},
         {"合作商家", "mall", &MoreViewController::mall}},
        {{"新手帮助", "help", &MoreViewController::help},
         {"问题反馈", "recall", &MoreViewController::recall},
         {"检查更新", "checkUpdate", &MoreViewController::checkUpdate},
         {"关于我们", "about", &MoreViewController::about}},
    };
    for (const QList<Row> &group : groups) {
        for (const Row &row : group) {
            // The titles hold Chinese text and are read as UTF-8; the action names are plain ASCII
            // and become the keys of m_buttons.
            addRow(page, y, QString::fromUtf8(row.title), QString::fromLatin1(row.action), row.fn);
            y += kRowHeight;
        }
        y += kGap;
    }
    // The dots are children of their row buttons, so the rows must have been made first. The keys
    // have to match the action names in the table above: value() returns null for an unknown key,
    // and the dot would then have no parent.
    m_noticeDotView = new PictureView(m_buttons.value("notice"));
    m_updateDotView = new PictureView(m_buttons.value("checkUpdate"));
    for (PictureView *dot : {m_noticeDotView, m_updateDotView}) {
        dot->setPixmap(Image::imageNamed(QStringLiteral("more_dot.png")));
        // Coordinates are relative to the row: (46 - 8) / 2 = 19 centres the dot vertically, and
        // its right edge at width - 42 stays 15 clear of the arrow, which starts at width - 27.
        dot->setGeometry(width - 50, (kRowHeight - 8) / 2, 8, 8);
    }

    auto *out = new QPushButton(QStringLiteral("退出登录"), page);
    // After the ten rows and three gaps y is 610, so the button covers 620 to 664.
    out->setGeometry(15, y + kGap, width - 30, 44);
    out->setStyleSheet(Looks::orangeButton(4));
    connect(out, &QPushButton::clicked, this, [this, out] { loginOut(out); });
    m_buttons.insert(QStringLiteral("loginOut"), out);

    // Repeats the button's position and height and leaves two gaps below it: 610 + 10 + 44 + 20 =
    // 684. viewDidLoad() takes the scroll range from this size, so anything added below the button
    // must be counted here too.
    page->setGeometry(0, 0, width, y + kGap + 44 + 2 * kGap);
    return page;
}

// Makes one full-width button with a title and an arrow on it, connects its click to the handler
// and files it under the action name. The caller advances y; a second row with the same action
// name would replace the first in m_buttons.
QAbstractButton *MoreViewController::addRow(QWidget *page, int y, const QString &title, const QString &action,
                                            void (MoreViewController::*fn)(QObject *)) {
    const int width = Screen::width();
    auto *row = new QPushButton(page);
    row->setGeometry(0, y, width, kRowHeight);
    row->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none;"
                                      " border-bottom: 1px solid rgb(230,230,230); }"
                                      "QPushButton:pressed { background: %1; }")
                           .arg(Palette::css(Palette::rowPressed)));
    QLabel *text = PlainLabel::make(row, QRect(15, 0, width - 60, kRowHeight), 15, Palette::text);
    text->setText(title);
    // The text and the arrow lie on top of the button; with this attribute a press on them goes to
    // the button itself.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *arrow = new PictureView(QRect(width - 27, (kRowHeight - 14) / 2, 8, 14), row);
    arrow->setPixmap(Image::imageNamed(QStringLiteral("more_arrow.png")));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The row passes itself as the sender, and the handler is called on this object through the
    // stored member pointer.
    connect(row, &QPushButton::clicked, this, [this, row, fn] { (this->*fn)(row); });
    m_buttons.insert(action, row);
    return row;
}

// Gives null for a name no button was stored under, which includes any name before the page has
// been built.
QAbstractButton *MoreViewController::menuButton(const QString &action) const {
    return m_buttons.value(action);
}

// User, account and site may each be missing: a missing site empties the shop name, and a missing
// account gives an empty avatar address, with the default picture passed alongside, and the text
// for an unconfirmed identity.
void MoreViewController::fillHeader() {
    UserInfo *user = UserInfo::sharedInstance();
    const Account *account = user ? user->account() : nullptr;
    const Site *site = user ? user->site() : nullptr;
    ImageLoader::shared()->setImage(m_avatarView, account ? account->avatar() : QString(),
                                    Image::imageNamed(QStringLiteral("default_avatar.png")));
    m_shopnameView->setText(site ? site->shopname() : QString());
    const QString realname = account ? account->realname() : QString();
    m_realnameView->setText(isBlankString(realname) ? QStringLiteral("未实名认证")
                                                    : QStringLiteral("已身份认证：%1").arg(realname));
}

void MoreViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    // The redraw and the end of the refresh happen for state 0 alone; other states are left to the
    // base class.
    if (state != 0)
        return;
    // Only the local record is drawn again; nothing is asked of the server.
    fillHeader();
    m_sceneView->endAllRefreshing();
}

void MoreViewController::loginSuccess() {
    // The labels do not exist before viewDidLoad(), which draws the current record itself, so
    // there is nothing to catch up on.
    if (!isViewLoaded())
        return;
    fillHeader();
    m_sceneView->endAllRefreshing();
}

void MoreViewController::logoutSuccess() {
    if (!isViewLoaded())
        return;
    hideNotice();
    fillHeader();
    // The next account's page starts at its top, where its rows are where they look.
    m_sceneView->setContentOffset(m_sceneView->minimumContentOffset());
}

// The name is taken from the notification itself, so the label does not depend on the shared
// record having been updated already.
void MoreViewController::authSuccess(const Notification &notification) {
    m_realnameView->setText(QStringLiteral("已身份认证：%1").arg(notification.object.toString()));
}

void MoreViewController::displayNotice() {
    // The flag is set first and regardless of the dot, since viewDidLoad() reads it when the dot
    // is created later.
    m_hasNotice = true;
    if (m_noticeDotView)
        m_noticeDotView->show();
}

void MoreViewController::hideNotice() {
    m_hasNotice = false;
    if (m_noticeDotView)
        m_noticeDotView->hide();
}

void MoreViewController::displayUpdate() {
    m_hasUpdate = true;
    if (m_updateDotView)
        m_updateDotView->show();
}

void MoreViewController::hideUpdate() {
    if (m_updateDotView)
        m_updateDotView->hide();
}

void MoreViewController::shopSetting(QObject *) {
    performSegueWithIdentifier(QStringLiteral("MyViewController"));
}

// Reads the record at the moment of the click. With a name already on it the row does nothing, so
// identity confirmation is not started twice.
void MoreViewController::auth(QObject *) {
    UserInfo *user = UserInfo::sharedInstance();
    const QString realname = user && user->account() ? user->account()->realname() : QString();
    if (isBlankString(realname))
        performSegueWithIdentifier(QStringLiteral("AuthViewController"));
}

void MoreViewController::changepwd(QObject *) {
    performSegueWithIdentifier(QStringLiteral("ChangepwdViewController"));
}

void MoreViewController::about(QObject *) {
    performSegueWithIdentifier(QStringLiteral("AboutViewController"));
}

void MoreViewController::help(QObject *) {
    showUrl(QStringLiteral("http://%1/dt/help/v1").arg(AppSettings::apiHost()), QStringLiteral("新手帮助"));
}

void MoreViewController::recall(QObject *) {
    UserInfo *user = UserInfo::sharedInstance();
    const QString memberid = user && user->account() ? user->account()->memberid() : QString();
    // Encoding keeps characters such as & or # inside the parameter: an id "a&b" is sent as
    // "a%26b". Both places are filled by a single arg() call, so a percent sign in one value is
    // not taken for a place marker. With nobody signed in the parameter is empty.
    showUrl(QStringLiteral("http://%1/mapp/msg.htm?memberid=%2")
                .arg(AppSettings::webHost(), QString::fromLatin1(QUrl::toPercentEncoding(memberid))),
            QStringLiteral("问题反馈"));
}

void MoreViewController::notice(QObject *) {
    // The cast makes the sender travel as a plain QObject pointer rather than as this class's
    // type.
    performSegueWithIdentifier(QStringLiteral("HongBaoViewController"), static_cast<QObject *>(this));
}

void MoreViewController::mall(QObject *) {
    performSegueWithIdentifier(QStringLiteral("CollaborationViewController"));
}

void MoreViewController::myShopSetting(QObject *) {
    performSegueWithIdentifier(QStringLiteral("ShopSettingViewController"));
}

void MoreViewController::checkUpdate(QObject *) {
    // Adapts the row handler's signature to the base class's check, which takes no sender.
    BaseViewController::checkUpdate();
}

// If signOut() returns false, nothing further happens and the current tab stays selected.
void MoreViewController::loginOut(QObject *) {
    // The record and its token go; the per-user cached replies stay. Every tab then drops what
    // it shows of the account.
    if (!signOut(this))
        return;
    // Shown without animation, so the flow is up now: the store tab lies under it.
    TabRoots::select(tabBarController(), Tabs::Store);
}
