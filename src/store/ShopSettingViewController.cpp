/*
 * Shows the store's cover, avatar, name, slogan and WeChat id for editing and saves the three
 * texts together. The fields fill from the local user record first, then from the server's reply,
 * and follow later record changes, but a field the user has typed in is no longer overwritten.
 * Pictures go their own way through SitePictureEditor, which calls back into displayAvatar and
 * displayBg. Saving locks the button, sends the view model's request and, on success, posts a
 * notification and takes the screen off the navigation stack.
 */
#include "store/ShopSettingViewController.h"

#include <QEvent>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/Action.h"
#include "framework/FeatureContract.h"
#include "framework/HearReply.h"
#include "framework/Response.h"
#include "framework/SceneScrollView.h"
#include "framework/SubmitLock.h"
#include "framework/UserInfo.h"
#include "framework/UserInfoChanges.h"
#include "framework/UserInfoRequest.h"
#include "framework/util/FormRows.h"
#include "platform/Observe.h"
#include "platform/image/ImageLoader.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "store/AvatarRequest.h"
#include "store/BgEditRequest.h"
#include "store/BgUploadRequest.h"
#include "store/SiteEditRequest.h"
#include "store/SiteEditViewModel.h"
#include "store/SitePictureEditor.h"
#include "widgets/FieldLift.h"
#include "widgets/FormChain.h"
#include "widgets/HUD.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/RLoginButton.h"

namespace {
// The caption takes x 20 to 100 and the field the rest up to 20 from the right edge. The field is
// 40 high in a row of 44, so y + 2 centres it.
QLineEdit *row(QWidget *panel, int y, const QString &label, const QString &objectName,
               const QString &placeholder) {
    const int w = panel->width();
    auto *title = new QLabel(label, panel);
    title->setGeometry(20, y, 80, 44);
    return FormRows::field(panel, placeholder, QRect(100, y + 2, w - 120, 40), objectName);
}

// A see-through button laid over a picture, which makes the picture itself the place to tap.
QPushButton *clearButton(QWidget *parent, const QRect &frame, const QString &objectName) {
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    button->setGeometry(frame);
    return button;
}
} // namespace

ShopSettingViewController::ShopSettingViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("店铺设置"));
    setHidesBottomBarWhenPushed(true);
}

// Gives null unless createViewModel has run; viewDidLoad and submitClick use the result without a
// test.
SiteEditViewModel *ShopSettingViewController::siteEditViewModel() const {
    return qobject_cast<SiteEditViewModel *>(viewModel());
}

// False until viewDidLoad has made the editor.
bool ShopSettingViewController::isAvatar() const {
    return m_editor && m_editor->isAvatar();
}

void ShopSettingViewController::createViewModel() {
    setViewModel(SceneModel::create<SiteEditViewModel>(this));
}

void ShopSettingViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    const int w = Screen::width();

    m_sceneView = new SceneScrollView(root);
    m_sceneView->setObjectName(QStringLiteral("sceneView"));
    m_sceneView->setGeometry(0, 0, w, Screen::height() - 64);
    auto *content = new QWidget(m_sceneView->contentView());
    // The cover's height follows the width at a fixed ratio, cut to a whole pixel. At a width of
    // 320 it is 167, which makes the content 167 + 60 + 132 + 150 = 509 high.
    const int bgHeight = int(w / 1.9048);
    content->setGeometry(0, 0, w, bgHeight + 60 + 3 * 44 + 150);

    m_bgView = new PictureView(QRect(0, 0, w, bgHeight), content);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setContentMode(PictureView::ScaleAspectFill);
    m_bgButton = clearButton(content, QRect(0, 0, w, bgHeight), QStringLiteral("bgButton"));
    // The avatar straddles the cover's lower edge, half of its 70 above and half below. It and its
    // button are created after the cover's button, so they lie on top and a tap in the shared area
    // goes to the avatar.
    m_avatarView = new PictureView(QRect((w - 70) / 2, bgHeight - 35, 70, 70), content);
    m_avatarView->setObjectName(QStringLiteral("avatarView"));
    m_avatarButton = clearButton(content, m_avatarView->geometry(), QStringLiteral("avatarButton"));
    m_bgButton->setAccessibleName(QStringLiteral("更换店铺背景"));
    m_avatarButton->setAccessibleName(QStringLiteral("更换店铺头像"));

    // Three rows of 44 with two one-pixel separators make 134. The rows therefore start at 0, 45
    // and 90, and the lines sit at 44 and 89.
    QWidget *panel = FormRows::panel(content, QRect(0, bgHeight + 50, w, 3 * 44 + 2));
    m_shopnameView = row(panel, 0, QStringLiteral("店铺名称"), QStringLiteral("shopnameView"),
                         QStringLiteral("请输入店铺名称"));
    m_sloganView = row(panel, 45, QStringLiteral("店铺口号"), QStringLiteral("sloganView"),
                       QStringLiteral("请输入店铺口号"));
    m_weixinView = row(panel, 90, QStringLiteral("微信号"), QStringLiteral("weixinView"),
                       QStringLiteral("请输入微信号"));
    for (int y : {44, 89})
        FormRows::separator(panel, 20, y);
    for (QLineEdit *edit : {m_shopnameView, m_sloganView, m_weixinView}) {
        edit->installEventFilter(this);
        // textEdited fires for the user's typing but not for setText, so filling a field from the
        // record does not mark it as edited.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { m_edited.insert(edit); });
    }

    // The same heights as the panel above plus a margin of 20. At a width of 320 the save button
    // starts at 369 and the preview button at 425; a further row would have to be added here and
    // in the content height too.
    const int buttonsTop = bgHeight + 50 + 3 * 44 + 20;
    m_submitButton = new RLoginButton(QRect(20, buttonsTop, w - 40, 44), content);
    m_submitButton->setObjectName(QStringLiteral("submitButton"));
    m_submitButton->setText(QStringLiteral("保存"));
    m_previewButton = new QPushButton(QStringLiteral("预览店铺"), content);
    m_previewButton->setObjectName(QStringLiteral("previewButton"));
    m_previewButton->setGeometry(20, buttonsTop + 56, w - 40, 40);
    connect(m_submitButton, &QPushButton::clicked, this, [this] { submitClick(); });
    new FormChain(this, {m_shopnameView, m_sloganView, m_weixinView, m_submitButton});
    connect(m_previewButton, &QPushButton::clicked, this, [this] { preview(); });
    connect(m_avatarButton, &QPushButton::clicked, this, [this] { avatarClick(); });
    connect(m_bgButton, &QPushButton::clicked, this, [this] { bgClick(); });

    SiteEditViewModel *vm = siteEditViewModel();
    // 1. The covers picker's choice (the editor observes it for this screen).
    m_editor = new SitePictureEditor(
        this, vm, [this](const QString &url) { displayAvatar(url); },
        [this](const QString &url) { displayBg(url); });
    // 2. What the record holds now, 3. then what the server holds.
    // Every field shown follows the record, the pictures too: a change made on another screen
    // while this one is open below shows when it comes back. A picture this screen uploads or
    // chooses itself is drawn by the editor, a second after its answer.
    UserInfoChanges::follow(this, [this](UserInfo *user) {
        // Runs on record changes, where the user may be null; fillTexts checks that itself, and
        // the picture branches check it before reading the account or site.
        fillTexts(user);
        SiteEditViewModel *vm = siteEditViewModel();
        // While the avatar's own upload is under way, a change to some other field must not redraw
        // the picture from the record.
        if (user && !vm->avatarRequest()->sending())
            displayAvatar(user->account() ? user->account()->avatar() : QString());
        // Two requests can change the cover, so either one in progress holds the redraw back.
        if (user && !vm->bgUploadRequest()->sending() && !vm->bgEditRequest()->sending())
            displayBg(user->site() ? user->site()->bgurl() : QString());
    });
    // Asked only after the record has been followed, so a slow or failed reply still leaves the
    // form with the local values.
    getUserInfo();
    // 4. The view model's results.
    observe(vm->siteEditResponse(), &Response::successChanged, this, [this](bool success) {
        // A failed save does nothing here, so the screen stays open with what was typed.
        if (success)
            submitSucceeded();
    });
    // submitClick sets the button's lock and no other line in this class releases it, so a save
    // that failed could not be tried again without this.
    unlockWhenSent(m_submitButton, vm->siteEditRequest());
    // 5. The content size, 6. the avatar's circle.
    m_sceneView->setContentSize(content->size());
    // Half the height as the radius turns the square view into a circle: 70 gives 35.
    m_avatarView->look().cornerRadius = m_avatarView->height() / 2.0;
    m_avatarView->look().masksToBounds = true;
    m_avatarView->look().borderColor = Palette::border;
    m_avatarView->look().borderWidth = 1.5;
    // The look is changed in place through its reference, so the repaint is asked for by hand.
    m_avatarView->update();
}

void ShopSettingViewController::fill(UserInfo *user) {
    if (!user)
        return;
    fillTexts(user);
    displayAvatar(user->account() ? user->account()->avatar() : QString());
    displayBg(user->site() ? user->site()->bgurl() : QString());
}

// Leaves edited fields alone one by one: with only the slogan typed in, the name and WeChat id
// still follow the record. Nothing here takes a field out of m_edited, so the mark lasts as long
// as the screen, even if the old text is typed back.
void ShopSettingViewController::fillTexts(UserInfo *user) {
    if (!user)
        return;
    auto put = [this](QLineEdit *edit, const QString &text) {
        if (!m_edited.contains(edit))
            edit->setText(text);
    };
    put(m_shopnameView, user->site() ? user->site()->shopname() : QString());
    put(m_sloganView, user->site() ? user->site()->slogan() : QString());
    put(m_weixinView, user->account() ? user->account()->weixin() : QString());
}

void ShopSettingViewController::getUserInfo() {
    UserInfo *user = UserInfo::sharedInstance();
    // Without a user record or its openinfo no request is made, and the form keeps its local
    // values.
    if (!user || !user->openinfo())
        return;
    // The action, request and reply handler are made on the first call and reused. Attaching the
    // handler outside this block would add another one at each call, and a single reply would fill
    // the form several times.
    if (!m_userInfoAction) {
        m_userInfoAction = Action::create(this);
        m_userInfoRequest = Request::create<UserInfoRequest>(this);
        // A reply without a whole record is refused by the request itself.
        // A change made after the call was asked stays.
        UserInfoRequest *request = m_userInfoRequest;
        hearReply(
            request, Response::response(this), this,
            [this, request](const QJsonObject &reply) {
                fill(UserInfo::takeProfile(reply, request->askedAtUserChange()));
            },
            ReplySteps().quiet());
    }
    m_userInfoAction->Send(m_userInfoRequest);
}

void ShopSettingViewController::displayAvatar(const QString &url) {
    // The same picture again is not fetched anew (the record changes for every field).
    if (m_shownAvatar && *m_shownAvatar == url)
        return;
    // Noted before the picture arrives, so a load that fails is not tried again for the same
    // address. Until the first call the value is unset, which differs from an empty address, so a
    // user without an avatar still gets the default picture.
    m_shownAvatar = url;
    ImageLoader::shared()->setImage(m_avatarView, url,
                                    Image::imageNamed(QStringLiteral("default_avatar.png")));
}

void ShopSettingViewController::displayBg(const QString &url) {
    // Unset before the first call, so an empty address passes this test once and draws the default
    // cover.
    if (m_shownBg && *m_shownBg == url)
        return;
    m_shownBg = url;
    ImageLoader::shared()->setImage(m_bgView, url, Image::imageNamed(QStringLiteral("default_bg.png")));
}

void ShopSettingViewController::avatarClick() {
    m_editor->avatarClick();
}

void ShopSettingViewController::bgClick() {
    m_editor->bgClick();
}

void ShopSettingViewController::submitClick() {
    // One submission at a time.
    if (m_submitButton->isLock())
        return;
    // A saved blank name would send the user back to the open-store step.
    if (isBlankString(m_shopnameView->text())) {
        // This return comes before the lock is set, so the button stays usable. Only the name is
        // required; slogan and WeChat id may be saved empty.
        HUD::msg(QStringLiteral("请输入店铺名称！"));
        m_shopnameView->setFocus();
        return;
    }
    SiteEditViewModel *vm = siteEditViewModel();
    SiteEditRequest *request = vm->siteEditRequest();
    UserInfo *user = UserInfo::sharedInstance();
    request->setMemberid(user && user->account() ? user->account()->memberid() : QString());
    // Qt tells a null string from an empty one. A cleared field is passed on as empty and not
    // null, so that it can be told from a value that was never set.
    auto typed = [](QLineEdit *edit) { return edit->text().isNull() ? QStringLiteral("") : edit->text(); };
    request->setShopname(typed(m_shopnameView));
    request->setSlogan(typed(m_sloganView));
    request->setWeixin(typed(m_weixinView));
    // Locked before sending, so that a request ending at once finds the lock already there to
    // release.
    m_submitButton->setIsLock(true);
    vm->SEND_NO_CACHE_ACTION(request);
}

// The notification goes out while the screen is still on the stack; leaving comes last.
void ShopSettingViewController::submitSucceeded() {
    // The request has put its fields in the record (SiteEditRequest::noteOfChange).
    editSiteSuccess(UserInfo::sharedInstance());
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    if (nav->topViewController() == this) {
        // Popping is right only when this screen is on top, since it removes whatever is topmost.
        nav->popViewControllerAnimated(true);
    } else {
        // Another screen, such as the preview, may have been opened while the save was running.
        // This one is then taken out from below it: a stack of home, settings, preview becomes
        // home, preview. The new stack is set without animation, and only if this screen was in
        // it.
        QList<ViewController *> stack = nav->viewControllers();
        if (stack.removeAll(this) > 0)
            nav->setViewControllers(stack, false);
    }
}

void ShopSettingViewController::editSiteSuccess(UserInfo *userInfo) {
    // The record travels as a plain QObject pointer, so a receiver has to take a QObject * out of
    // the variant and cast it. It is null when there is no user.
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::editSiteSuccess,
                                                              QVariant::fromValue<QObject *>(userInfo));
}

void ShopSettingViewController::preview() {
    UserInfo *user = UserInfo::sharedInstance();
    showUrl(user && user->site() ? user->site()->sitedomain() : QString(), QStringLiteral("预览"));
}

// The form scrolls, and no keyboard covers the window: the field is scrolled into sight where it
// is out of it, and the screen itself never moves (lifted, it would slide over the title bar).
void ShopSettingViewController::textFieldDidBeginEditing(QLineEdit *textField) {
    // The field's own position is relative to its panel, while scrolling needs content
    // coordinates. For the third field at a width of 320, y 92 in the panel becomes 217 + 92 =
    // 309.
    const QRect inContent(textField->mapTo(m_sceneView->contentView(), QPoint(0, 0)), textField->size());
    m_sceneView->scrollRectToVisible(inContent, true);
}

bool ShopSettingViewController::eventFilter(QObject *watched, QEvent *event) {
    // The focus event is only noticed and still goes on to the base class, so the field gains
    // focus as usual. The cast holds because the watched object has just been matched with one of
    // the three line edits.
    if (event->type() == QEvent::FocusIn &&
        (watched == m_shopnameView || watched == m_sloganView || watched == m_weixinView))
        textFieldDidBeginEditing(static_cast<QLineEdit *>(watched));
    return BaseViewController::eventFilter(watched, event);
}

void ShopSettingViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    BaseViewController::prepareForSegue(segue, sender);
    // The editor is created in viewDidLoad, so a segue can be prepared only once the view has
    // loaded.
    m_editor->prepareForSegue(segue);
}
