/*
 * Shows the app's logo and version above a box of four rows, and carries out what each row offers:
 * rating, recommending, the guide pages and the user agreement. Recommending takes the longest
 * path: a sheet reports the chosen index, shareTo turns it into a link sent through a share
 * service or a text message, and a message that was sent is recorded when the composer reports
 * back. The guide pages come from a callback shared by all instances, which has to be set
 * beforehand for that row to do anything. The composer and the sheet are remembered so that the
 * destructor can detach or close them.
 */
#include "account/AboutViewController.h"

#include <QLabel>
#include <QPushButton>

#include "framework/AppSettings.h"
#include "framework/AppStore.h"
#include "framework/UserInfo.h"
#include "framework/util/CustomBorder.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "services/AppShares.h"
#include "services/QQShare.h"
#include "services/SINAShare.h"
#include "services/Share.h"
#include "services/ShareActionView.h"
#include "services/TShare.h"
#include "services/WXShare.h"
#include "widgets/ActionView.h"
#include "widgets/Palette.h"
#include "widgets/PictureView.h"
#include "widgets/TextBackground.h"

const QString AboutViewController::kShareTitle = QStringLiteral("给你推荐一个很酷的应用");
const QString AboutViewController::kShareDescription =
    QStringLiteral("开翠羽坊，代售全网好货，高利+神价+特惠，应有尽有！");

namespace {
// The static is created on first use, so it exists however early setGuidePages is called. It stays
// empty until then.
std::function<void()> &guidePages() {
    static std::function<void()> show;
    return show;
}

// Gives an empty string when there is no user or the user has no account, so callers need no check
// of their own.
QString signedInAvatar() {
    UserInfo *user = UserInfo::sharedInstance();
    return user && user->account() ? user->account()->avatar() : QString();
}
} // namespace

QString AboutViewController::shareLink() {
    return QStringLiteral("http://%1").arg(AppSettings::webHost());
}

QString AboutViewController::smsBody() {
    // Passing both values to one arg() call replaces them in a single pass, so a percent sign
    // followed by a digit in the title would not be taken for a placeholder.
    return QStringLiteral("%1，开翠羽坊，代售全网好货，高利+神价+特惠，应有尽有！%2")
        .arg(kShareTitle, shareLink());
}

// Replaces any earlier callback for the whole process; an empty function makes the guide row do
// nothing.
void AboutViewController::setGuidePages(std::function<void()> show) {
    guidePages() = std::move(show);
}

AboutViewController::~AboutViewController() {
    // A composer that is still open would otherwise report its result to a destroyed object.
    if (m_compose)
        m_compose->setMessageComposeDelegate(nullptr);
    if (m_sheet)
        m_sheet->dismiss();
}

// The frame is relative to m_vBg, which becomes the parent, so viewDidLoad must create that box
// before it calls this.
QPushButton *AboutViewController::button(const QRect &frame, const QString &title) {
    auto *b = new QPushButton(title, m_vBg);
    b->setGeometry(frame);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1;"
                                    " font-size: 15px; text-align: left; padding-left: 15px; }"
                                    "QPushButton:pressed { background: %2; }")
                         .arg(Palette::css(Palette::text), Palette::css(Palette::rowPressed)));
    return b;
}

void AboutViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("关于我们"));
    const int width = Screen::width();

    // Centred by integer division: a screen 375 wide puts the 80-point logo at x = 147.
    auto *logo = new PictureView(QRect((width - 80) / 2, 30, 80, 80), view());
    logo->setPixmap(Image::imageNamed(QStringLiteral("about_logo.png")));
    m_versionLabel = new QLabel(view());
    // Keeps the label from reading the version string as rich text.
    m_versionLabel->setTextFormat(Qt::PlainText);
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setGeometry((width - 80) / 2, 122, 80, 22);
    m_versionLabel->setText(QStringLiteral("V%1").arg(Application::shortVersion()));
    // Round ends: a corner radius of half the height.
    m_versionLabel->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white;"
                                                 " font-size: 13px; border-radius: %2px; }")
                                      .arg(Palette::css(Palette::disabled))
                                      .arg(m_versionLabel->height() / 2));

    constexpr int rowHeight = 46;
    // Four rows of 46 make the box 184 high, with the buttons at 0, 46, 92 and 138 inside it.
    // Adding a row means changing this factor too.
    m_vBg = new TextBackground(QRect(10, 170, width - 20, 4 * rowHeight), view());
    m_vBg->setBackgroundColor(Qt::white);
    m_vBg->look().cornerRadius = 2;
    m_vBg->look().masksToBounds = true;
    m_btn1 = button(QRect(0, 0, m_vBg->width(), rowHeight), QStringLiteral("去评分"));
    m_btn2 = button(QRect(0, rowHeight, m_vBg->width(), rowHeight), QStringLiteral("推荐给好友"));
    m_btn3 = button(QRect(0, 2 * rowHeight, m_vBg->width(), rowHeight), QStringLiteral("欢迎页"));
    m_btn4 = button(QRect(0, 3 * rowHeight, m_vBg->width(), rowHeight), QStringLiteral("使用协议"));
    // The last row gets no line, as its lower edge is the edge of the box.
    for (QPushButton *b : {m_btn1, m_btn2, m_btn3})
        CustomBorder::addBottomBorder(b);
    // Naming this as the context object ends the connection when the controller is destroyed, so
    // the lambda cannot run on a dead one.
    connect(m_btn1, &QPushButton::clicked, this, [this] { evaluate(m_btn1); });
    connect(m_btn2, &QPushButton::clicked, this, [this] { share(m_btn2); });
    connect(m_btn3, &QPushButton::clicked, this, [this] { welcome(m_btn3); });
    connect(m_btn4, &QPushButton::clicked, this, [this] { protocol(m_btn4); });
}

void AboutViewController::evaluate(QObject *) {
    AppStore::openUpdatePage();
}

void AboutViewController::share(QObject *) {
    ShareActionView *content = ShareActionView::instanceShareActionView();
    auto *sheet = new ActionView(content);
    m_sheet = sheet;
    // Observed before the sheet is shown, so no choice can be missed. An unset index, zero or a
    // negative one shares nothing.
    observe(sheet, &ActionView::clickIndexChanged, this, [this](const QVariant &index) {
        if (index.isValid() && !index.isNull() && integerValue(index) > 0)
            shareTo(int(integerValue(index)));
    });
    sheet->show();
}

// Maps the sheet's index, counted from 1, to a service and its target. Indexes without a case are
// ignored.
void AboutViewController::shareTo(int index) {
    Share record;
    record.setUuid(QStringLiteral("0"));
    record.setTitle(kShareTitle);
    record.setImgsrc(signedInAvatar());
    const QString link = shareLink();
    switch (index) {
    case 1:
    case 2:
        // Two neighbouring indexes share a service, and the subtraction turns them into 0 and 1.
        // The next pair works alike: index 4 reaches qqShare with 1.
        AppShares::wxShare()->sendLinkContent(index - 1, kShareTitle, kShareDescription, link, record);
        break;
    case 3:
    case 4:
        AppShares::qqShare()->sendLinkContent(index - 3, kShareTitle, kShareDescription, link, record);
        break;
    case 5:
        AppShares::sinaShare()->sendLinkContent(1, kShareTitle, kShareDescription, link, record);
        break;
    case 6:
        showMessageView(smsBody());
        break;
    default:
        break;
    }
}

void AboutViewController::welcome(QObject *) {
    // The first call fetches the stored function and the second pair of brackets runs it. Without
    // the check, running an empty std::function would throw.
    if (guidePages())
        guidePages()();
}

void AboutViewController::protocol(QObject *) {
    // The agreement is served by the API host, unlike the shared link, which points to the web
    // host.
    showUrl(QStringLiteral("http://%1/dt/ptxy/v1").arg(AppSettings::apiHost()),
            QStringLiteral("翠羽坊使用协议"));
}

void AboutViewController::showMessageView(const QString &text) {
    // Where text messages cannot be sent, the choice ends here without any notice to the user.
    if (!MessageComposeViewController::canSendText())
        return;
    auto *compose = new MessageComposeViewController;
    compose->setBody(text);
    // Set before the composer is presented, so that its result reaches
    // messageComposeViewController below.
    compose->setMessageComposeDelegate(this);
    compose->setTitle(QStringLiteral("短信分享"));
    m_compose = compose;
    presentViewController(compose, true);
}

void AboutViewController::messageComposeViewController(MessageComposeViewController *controller,
                                                       Result result) {
    controller->dismissViewControllerAnimated(false);
    // Deletion waits for the event loop because the composer may still be running the code that
    // made this call.
    controller->deleteLater();
    // Recorded under the recommendation's own title.
    if (result == Sent) {
        // Reached only for a message that was sent; any other result closes the composer and
        // leaves no record.
        TShare hook;
        hook.saveShare(QStringLiteral("0"), kShareTitle, signedInAvatar(), QStringLiteral("msm"));
    }
}
