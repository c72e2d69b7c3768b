/*
 * Builds the sign-in screen and runs its two ways in: account and password, or an account held
 * elsewhere. loginClick sends the typed pair. A tap on QQ, Taobao or Weibo notes the awaited type
 * in m_pendingLoginType, and loginCallBack accepts only a matching notification before it sends
 * the check request. Both ways report through the view model: a user with an openid is announced
 * and the screen closes, while a check state of 1 leads to the binding screen with the outside
 * account's data in m_mDic. The observers are set up in viewDidLoad, after the views they use.
 */
#include "account/LoginViewController.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "account/Binding1ViewController.h"
#include "account/CheckLoginRequest.h"
#include "account/LoginRequest.h"
#include "account/LoginViewMode.h"
#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "framework/SubmitLock.h"
#include "framework/UserInfo.h"
#include "framework/util/CustomBorder.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/image/ImageLoader.h"
#include "platform/kits/QQApiInterface.h"
#include "platform/kits/TaeSession.h"
#include "platform/kits/TencentOAuth.h"
#include "platform/kits/WBObjects.h"
#include "platform/kits/WeiboSDK.h"
#include "platform/store/ObjectCache.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StoryboardSegue.h"
#include "services/QQLogin.h"
#include "services/TaoBaoLogin.h"
#include "services/WXLogin.h"
#include "services/WeiboLogin.h"
#include "widgets/FormChain.h"
#include "widgets/HUD.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/RRegButton.h"
#include "widgets/TypedTextLimit.h"

namespace {
// These numbers go out as the check request's login type and into the binding data. Zero means
// both "no type recognised" and "no answer awaited".
enum LoginType { NoLogin = 0, QQType = 1, WeiboType = 2, TaobaoType = 3 };

QLineEdit *inputField(QWidget *parent, const QString &placeholder, const QRect &frame) {
    auto *edit = new QLineEdit(parent);
    TypedTextLimit::apply(edit);
    edit->setPlaceholderText(placeholder);
    edit->setFrame(false);
    edit->setGeometry(frame);
    return edit;
}

// Starts hidden; textFieldDidBeginEditing shows it when its field gets the focus. The icon has no
// text, so the accessible name is what a screen reader can speak.
QPushButton *cleanButton(QWidget *parent, const QRect &frame) {
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setGeometry(frame);
    button->setIcon(Image::imageNamed(QStringLiteral("login_clean")));
    button->setAccessibleName(QStringLiteral("清除"));
    button->setIconSize(QSize(24, 24));
    button->hide();
    return button;
}
} // namespace

LoginViewController::LoginViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("登录"));
}

LoginViewController::~LoginViewController() = default;

// Gives null for a view model of another type. The callers here use the result untested, so
// createViewModel must have set a LoginViewMode first.
LoginViewMode *LoginViewController::loginViewModel() const {
    return qobject_cast<LoginViewMode *>(viewModel());
}

void LoginViewController::createViewModel() {
    setViewModel(SceneModel::create<LoginViewMode>(this));
}

// The click handler passes the button itself, and btnLoginClick tells the services apart by
// comparing that pointer with the members. The object name plays no part in that choice.
QPushButton *LoginViewController::outsideButton(const QString &picture, const QString &name,
                                                const QString &spoken) {
    auto *button = new QPushButton(view());
    button->setObjectName(name);
    button->setAccessibleName(spoken);
    button->setFlat(true);
    button->setIcon(Image::imageNamed(picture));
    button->setIconSize(QSize(44, 44));
    connect(button, &QPushButton::clicked, this, [this, button] { btnLoginClick(button); });
    return button;
}

// Places everything by fixed offsets from the screen size read once here, so nothing in this
// method moves the views if that size changes later. The members it sets are used by the rest of
// viewDidLoad and must exist before it goes on.
void LoginViewController::buildViews() {
    QWidget *root = view();
    const int w = Screen::width();
    const int h = Screen::height();

    m_avatarView = new PictureView(QRect(w / 2 - 40, 50, 80, 80), root);
    m_avatarView->setContentMode(PictureView::ScaleAspectFill);
    // Half of the 80-point side makes the square a circle, and masking cuts the picture to it.
    m_avatarView->look().cornerRadius = 40;
    m_avatarView->look().masksToBounds = true;
    // A round white frame: an avatar of the page's own colour still shows where it ends.
    m_avatarView->look().borderColor = Qt::white;
    m_avatarView->look().borderWidth = 2;

    m_vInput = new QWidget(root);
    // The 91 points are two rows of 45 with the 1-point line at y 45 between them. Each field is
    // 41 high with 2 points above and below: 2 to 43, and 48 to 89.
    m_vInput->setGeometry(20, 160, w - 40, 91);
    Looks::fill(m_vInput, Qt::white);
    // The field ends where its clear button begins. On a screen 375 wide it is 280 wide and starts
    // at 15, so it ends at 295, and the button's x is 375 - 80 = 295.
    const int fieldWidth = w - 40 - 15 - 40;
    m_userid = inputField(m_vInput, QStringLiteral("手机号码"), QRect(15, 2, fieldWidth, 41));
    m_userid->setObjectName(QStringLiteral("userid"));
    m_btnClean1 = cleanButton(m_vInput, QRect(w - 40 - 40, 5, 35, 35));
    m_vLine = new QWidget(m_vInput);
    m_vLine->setGeometry(0, 45, w - 40, 1);
    m_userpwd = inputField(m_vInput, QStringLiteral("密码"), QRect(15, 48, fieldWidth, 41));
    m_userpwd->setObjectName(QStringLiteral("userpwd"));
    m_userpwd->setEchoMode(QLineEdit::Password);
    m_btnClean2 = cleanButton(m_vInput, QRect(w - 40 - 40, 51, 35, 35));

    auto *login = new RRegButton(QRect(20, 271, w - 40, 44), root);
    login->setBackgroundColor(Qt::white);
    login->setTitleColor(Palette::orange, StyledButton::Normal);
    login->setText(QStringLiteral("登录"));
    m_btnLogin = login;
    auto *reg = new RRegButton(QRect(20, 327, (w - 50) / 2, 40), root);
    reg->setTitleColor(Qt::white, StyledButton::Normal);
    reg->setText(QStringLiteral("注册新用户"));
    m_btnReg = reg;
    m_btnFind = new QPushButton(QStringLiteral("忘记密码？"), root);
    m_btnFind->setFlat(true);
    m_btnFind->setGeometry(w / 2 + 5, 327, (w - 50) / 2, 40);
    QPalette light = m_btnFind->palette();
    light.setColor(QPalette::ButtonText, Qt::white);
    m_btnFind->setPalette(light);

    // The other accounts' block sits 150 points above the bottom, and on a short screen below
    // the register button, clear of it.
    const int bottom = qMax(h, m_btnReg->geometry().bottom() + 1 + 12 + 162);
    // The register button ends at 367, so `bottom` is at least 541. At a height of 480 the label
    // then starts at 541 - 162 = 379, 12 points below that button; at 667 it starts at 505.
    m_lb2 = new QWidget(root);
    m_lb2->setGeometry(20, bottom - 150, w - 40, 1);
    CustomBorder::addTopBorderWithBorderWidth(m_lb2, 1, QColor(255, 255, 255, 160));
    m_lb1 = new QLabel(QStringLiteral("使用其他账号登录"), root);
    m_lb1->setTextFormat(Qt::PlainText);
    m_lb1->setAlignment(Qt::AlignCenter);
    m_lb1->setGeometry(w / 2 - 70, bottom - 162, 140, 24);
    // The label is 24 high and centred on the line, and it is created later, so it lies on top.
    // Its filled background in the page's colour interrupts the line behind the words.
    m_lb1->setAutoFillBackground(true);
    QPalette label = m_lb1->palette();
    label.setColor(QPalette::Window, Palette::orange);
    label.setColor(QPalette::WindowText, Qt::white);
    m_lb1->setPalette(label);

    m_btnQQ = outsideButton(QStringLiteral("login_qq"), QStringLiteral("btnQQ"), QStringLiteral("QQ 登录"));
    m_btnWeixin = outsideButton(QStringLiteral("login_weixin"), QStringLiteral("btnWeixin"),
                                QStringLiteral("微信登录"));
    m_btnTaobao = outsideButton(QStringLiteral("login_taobao"), QStringLiteral("btnTaobao"),
                                QStringLiteral("淘宝登录"));
    m_btnWeibo =
        outsideButton(QStringLiteral("login_weibo"), QStringLiteral("btnWeibo"), QStringLiteral("微博登录"));
    const QList<QPushButton *> row{m_btnQQ, m_btnWeixin, m_btnTaobao, m_btnWeibo};
    // Each button is centred in an equal share of the width. On a screen 375 wide the step is 335
    // / 4 = 83 and the inset (83 - 50) / 2 = 16, so the buttons start at 36, 119, 202 and 285.
    const int step = (w - 40) / int(row.size());
    for (int i = 0; i < row.size(); ++i)
        row[i]->setGeometry(20 + i * step + (step - 50) / 2, bottom - 120, 50, 50);

    connect(m_btnLogin, &QPushButton::clicked, this, [this] { loginClick(); });
    connect(m_btnReg, &QPushButton::clicked, this,
            [this] { performSegueWithIdentifier(QStringLiteral("Register1ViewController")); });
    connect(m_btnFind, &QPushButton::clicked, this,
            [this] { performSegueWithIdentifier(QStringLiteral("FindPasswordViewController")); });
    connect(m_btnClean1, &QPushButton::clicked, this, [this] { btnCleanClick(m_btnClean1); });
    connect(m_btnClean2, &QPushButton::clicked, this, [this] { btnCleanClick(m_btnClean2); });
    // The filter lets this screen see the fields' FocusIn events, which eventFilter turns into the
    // choice of clear button.
    for (QLineEdit *field : {m_userid, m_userpwd})
        field->installEventFilter(this);
    new FormChain(this, {m_userid, m_userpwd, m_btnLogin});
}

// Views come first, since the buttons, labels and fields built there are configured, filled and
// captured below. The observers are registered before the user can start a sign-in from this
// screen.
void LoginViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    buildViews();

    m_qqLogin = new QQLogin(this);
    m_qqLogin->loadData();
    const bool qq = QQApiInterface::isQQInstalled();
    const bool weibo = WeiboSDK::isWeiboAppInstalled();
    m_btnQQ->setEnabled(qq);
    m_btnWeibo->setEnabled(weibo);
    // With one of the two apps installed, the heading and line stay and the other app's button is
    // shown disabled. With neither, both buttons go together with the heading and line. The WeChat
    // and Taobao buttons are not affected by this test.
    if (qq || weibo) {
        m_lb1->show();
        m_lb2->show();
    } else {
        for (QWidget *v : {static_cast<QWidget *>(m_lb1), m_lb2, static_cast<QWidget *>(m_btnQQ),
                           static_cast<QWidget *>(m_btnWeibo)})
            v->hide();
    }
    m_wxLogin = new WXLogin(this);

    Looks::fill(view(), Palette::orange);
    for (QWidget *v : {static_cast<QWidget *>(m_btnLogin), static_cast<QWidget *>(m_btnReg), m_vInput})
        setBorder(v);
    CustomBorder::addTopBorder(m_vLine);
    // Password reset comes with its own screen; until the storyboard has it the link stays away.
    m_btnFind->setVisible(storyboard() &&
                          storyboard()->hasSegue(this, QStringLiteral("FindPasswordViewController")));

    ObjectCache *cache = ObjectCache::sharedCache();
    // The answers come later: they end with the views they fill, which can go before the screen.
    cache->objectForKey(QStringLiteral("defaultUserid"), m_userid, [this](const QJsonValue &value) {
        // toString gives an empty string for a value that is not a string, so without this test a
        // missing entry would clear the field.
        if (value.isString())
            m_userid->setText(value.toString());
    });
    cache->objectForKey(QStringLiteral("defaultUserAvatar"), m_avatarView, [this](const QJsonValue &value) {
        ImageLoader::shared()->setImage(m_avatarView, value.toString(),
                                        Image::imageNamed(QStringLiteral("default_avatar.png")));
    });

    LoginViewMode *vm = loginViewModel();
    lockWhileSending(m_btnLogin, vm->loginRequest());
    // A user without open info or with an empty openid does not count as signed in, and the screen
    // stays. For a complete one the notification is posted before the dismissal is asked for,
    // while this screen still holds the user.
    observe(vm, &LoginViewMode::userInfoChanged, this, [this](UserInfo *user) {
        if (!user || !user->openinfo() || user->openinfo()->openid().isEmpty())
            return;
        sendSuccess(user);
        if (NavigationController *nav = navigationController())
            nav->dismissViewControllerAnimated(true);
    });
    // An unset or null state is dropped before the conversion to a number. Only 1 opens the
    // binding screen; other values cause nothing in this observer.
    observe(vm->checkLoginResponse(), &Response::stateChanged, this, [this](const QVariant &state) {
        if (state.isValid() && !state.isNull() && integerValue(state) == 1)
            handOverToBinding();
    });

    for (QLineEdit *field : {m_userid, m_userpwd}) {
        QFont font = field->font();
        font.setPixelSize(15);
        field->setFont(font);
    }
    NotificationCenter::defaultCenter()->addObserver(this, Notifications::loginCallBack,
                                                     [this](const Notification &n) { loginCallBack(n); });
}

// This screen shows no navigation bar. Hiding it on each appearance, not once at load, also covers
// the return from registration or password reset.
void LoginViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}

// Gives the bar back to the screen that follows, as the whole stack shares one.
void LoginViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}

void LoginViewController::setBorder(QWidget *view) {
    CustomBorder::addBorder(view, 0.5, 2);
}

// Checks the account before the password and stops at the first blank one, so one message and one
// focus change result. The texts are tested for blankness but sent exactly as typed, outer spaces
// included.
void LoginViewController::loginClick() {
    const QString account = m_userid->text();
    const QString password = m_userpwd->text();
    if (isBlankString(account)) {
        HUD::msg(QStringLiteral("请输入账号！"));
        m_userid->setFocus();
        return;
    }
    if (isBlankString(password)) {
        HUD::msg(QStringLiteral("请输入密码！"));
        m_userpwd->setFocus();
        return;
    }
    LoginViewMode *vm = loginViewModel();
    // Both outputs are emptied before sending, so an answer from an earlier attempt, by password
    // or by outside account, is no longer held when the new one arrives.
    vm->loginRequest()->setOutput(std::nullopt);
    vm->checkLoginRequest()->setOutput(std::nullopt);
    vm->loginRequest()->setUserid(account);
    vm->loginRequest()->setUserpwd(password);
    vm->SEND_NO_CACHE_ACTION(vm->loginRequest());
}

// The pending type is set before the service is called, so even an answer that came during the
// call would be recognised. A later tap replaces it: after QQ and then Weibo, a QQ answer is
// ignored. A WeChat tap leaves it as it was.
void LoginViewController::btnLoginClick(QObject *sender) {
    if (sender == m_btnQQ) {
        m_pendingLoginType = QQType;
        m_qqLogin->login();
    } else if (sender == m_btnWeixin) {
        // WeChat hands nothing back to this screen, so nothing waits for it.
        m_wxLogin->login();
    } else if (sender == m_btnTaobao) {
        m_pendingLoginType = TaobaoType;
        // One wrapper for the screen, however often the button is tapped.
        if (!m_taobaoLogin)
            m_taobaoLogin = new TaoBaoLogin(this);
        m_taobaoLogin->showLogin(this);
    } else if (sender == m_btnWeibo) {
        m_pendingLoginType = WeiboType;
        WeiboLogin::login();
    }
}

// Recognises the service by the type of the notification's object: Weibo's answer is a value, the
// other two are QObjects. For an object that is neither, the pointer is null, both casts give
// null, and the type stays NoLogin.
void LoginViewController::loginCallBack(const Notification &notification) {
    const QVariant &object = notification.object;
    int type = NoLogin;
    QObject *kitObject = object.value<QObject *>();
    if (object.metaType() == QMetaType::fromType<WBAuthorizeResponse>())
        type = WeiboType;
    else if (qobject_cast<TencentOAuth *>(kitObject))
        type = QQType;
    else if (qobject_cast<TaeSession *>(kitObject))
        type = TaobaoType;
    // Only the answer to the authorisation this screen asked for, and only once.
    if (type == NoLogin || type != m_pendingLoginType)
        return;
    // Cleared before the token is looked at, so a repeated notification is ignored. An answer
    // without a token also uses up the wait, and the user has to tap again.
    m_pendingLoginType = NoLogin;

    CheckLoginRequest *check = loginViewModel()->checkLoginRequest();
    // The request object is reused, so data of the service tried before must go. Null strings are
    // used because handOverToBinding leaves null values out.
    check->setUid(QString());
    check->setOpenId(QString());
    check->setAccessToken(QString());
    check->setLoginType(0);
    if (type == WeiboType) {
        const auto response = object.value<WBAuthorizeResponse>();
        check->setUid(response.userID);
        check->setAccessToken(response.accessToken);
    } else if (type == QQType) {
        // The static casts here and below rely on the type having been set by a successful
        // qobject_cast to the same class.
        check->setAccessToken(static_cast<TencentOAuth *>(kitObject)->accessToken());
    } else {
        auto *session = static_cast<TaeSession *>(kitObject);
        check->setOpenId(session->getUserId());
        check->setAccessToken(session->getAuthorizationCode());
    }
    check->setLoginType(type);
    // An empty token means there is nothing to check, so no request goes out.
    if (!check->accessToken().isEmpty())
        loginViewModel()->SEND_NO_CACHE_ACTION(check);
}

// Reads the account data back from the check request, which still holds what loginCallBack stored.
// A new dictionary each time keeps entries of an earlier service out. After a Weibo answer it
// holds uid, accessToken and loginType 2, but no openId, since that stayed null.
void LoginViewController::handOverToBinding() {
    CheckLoginRequest *check = loginViewModel()->checkLoginRequest();
    m_mDic = MutableDictionary::create();
    if (!check->uid().isNull())
        m_mDic->insert(QStringLiteral("uid"), check->uid());
    if (!check->openId().isNull())
        m_mDic->insert(QStringLiteral("openId"), check->openId());
    if (!check->accessToken().isNull())
        m_mDic->insert(QStringLiteral("accessToken"), check->accessToken());
    if (check->loginType() != 0)
        m_mDic->insert(QStringLiteral("loginType"), check->loginType());
    performSegueWithIdentifier(QStringLiteral("Binding1ViewController"), QVariant::fromValue(m_mDic));
}

// Runs for the other segues too; the cast gives null for registration or password reset, and
// nothing is passed. The data is taken from m_mDic, so it must be filled before the segue is
// performed.
void LoginViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    Q_UNUSED(sender);
    if (auto *binding = qobject_cast<Binding1ViewController *>(segue->destinationViewController()))
        binding->setMDic(m_mDic);
}

// The user travels as a plain QObject pointer, so a receiver has to ask the variant for QObject *
// and cast it to UserInfo.
void LoginViewController::sendSuccess(UserInfo *userInfo) {
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::loginSuccess,
                                                              QVariant::fromValue<QObject *>(userInfo));
}

// Any sender other than the account's button clears the password.
void LoginViewController::btnCleanClick(QObject *sender) {
    if (sender == m_btnClean1)
        m_userid->clear();
    else
        m_userpwd->clear();
}

// Shows one clear button at a time. There is no counterpart for losing the focus, so a field's
// button stays until the other field gets it.
void LoginViewController::textFieldDidBeginEditing(QLineEdit *textField) {
    const bool account = textField == m_userid;
    m_btnClean1->setVisible(account);
    m_btnClean2->setVisible(!account);
}

// Only watches: the event goes on to the base class, whose result is returned, so this code does
// not keep the focus event from the field. The cast is sound because the pointer was compared with
// the two line edits first.
bool LoginViewController::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn && (watched == m_userid || watched == m_userpwd))
        textFieldDidBeginEditing(static_cast<QLineEdit *>(watched));
    return BaseViewController::eventFilter(watched, event);
}
