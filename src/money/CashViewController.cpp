/*
 * Runs the withdrawal form: choose a card, type an amount, apply. The chosen card arrives by
 * notification and is kept as a copy. submitClick() checks the input and hands the card's id and
 * the amount to the view model. The request's state then locks and unlocks the form, and a
 * successful response closes the screen with whatever lies above it. The card, balance and status
 * may be set before the view exists, so viewDidLoad() shows what is already there.
 */
#include "money/CashViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "framework/AppSettings.h"
#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "framework/util/DecimalText.h"
#include "framework/util/ShownNumber.h"
#include "money/Bank.h"
#include "money/CardNumberMask.h"
#include "money/CashRequest.h"
#include "money/CashViewModel.h"
#include "money/MoneyLook.h"
#include "platform/Observe.h"
#include "platform/image/ImageLoader.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Timer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "widgets/FormChain.h"
#include "widgets/HUD.h"
#include "widgets/Looks.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

CashViewController::CashViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("提现"));
    setHidesBottomBarWhenPushed(true);
}

// This body runs before QObject's destructor deletes the children, so a view model owned by the
// screen can still be reached.
CashViewController::~CashViewController() {
    // An application still on its way keeps running, so that its outcome is shown all the same.
    if (CashViewModel *vm = model())
        vm->outliveScreenIfApplying();
}

CashViewModel *CashViewController::model() const {
    return qobject_cast<CashViewModel *>(viewModel());
}

void CashViewController::createViewModel() {
    setViewModel(SceneModel::create<CashViewModel>(this));
}

void CashViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const int w = Screen::width();
    QWidget *root = view();

    bankButton = new QPushButton(root);
    bankButton->setGeometry(0, 15, w, 70);
    bankButton->setCursor(Qt::PointingHandCursor);
    bankButton->setStyleSheet(
        QStringLiteral("QPushButton { background: white; border: none; text-align: right;"
                       " padding-right: 15px; color: %1; }")
            .arg(Palette::css(Palette::mutedText)));
    // A placeholder that showBank() clears once a card fills the button.
    bankButton->setText(QStringLiteral("选择银行卡 >"));
    connect(bankButton, &QPushButton::clicked, this, &CashViewController::bankSel);
    bankimgView = PlainLabel::make(bankButton, QRect(15, 15, 40, 40), 12, Qt::black);
    bankimgView->setScaledContents(true);
    banknameLabel = PlainLabel::make(bankButton, QRect(65, 14, w - 80, 20), 15, Palette::text);
    cardnoLabel = PlainLabel::make(bankButton, QRect(65, 37, w - 80, 18), 13, Palette::mutedText);
    lbOwner = PlainLabel::make(bankButton, QRect(w - 200, 25, 80, 20), 13, Palette::secondaryText);
    // The card's texts sit on the button; a click on them is the button's.
    for (QLabel *l : {bankimgView, banknameLabel, cardnoLabel, lbOwner})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);

    balanceLabel = new QLabel(root);
    balanceLabel->setGeometry(15, 95, w - 30, 20);
    balanceLabel->setTextFormat(Qt::PlainText);
    balanceLabel->setStyleSheet(Looks::text(Palette::secondaryText, 13));
    amountText = MoneyLook::field(root, QRect(0, 125, w, 50), QStringLiteral("请输入提现金额"));
    // Shares the field's band from y = 125 to 175 and is created after it, so it lies on top.
    MoneyLook::caption(root, QRect(15, 125, 80, 50), QStringLiteral("提现金额"));
    button = MoneyLook::submitButton(root, QRect(15, 200, w - 30, 44), QStringLiteral("申请提现"));
    connect(button, &QPushButton::clicked, this, &CashViewController::submitClick);
    new FormChain(this, {amountText, button});
    const QString link =
        QStringLiteral("QPushButton { background: transparent; border: none; color: %1; font-size: 13px; }")
            .arg(Palette::css(Palette::orange));
    helpButton = new QPushButton(QStringLiteral("提现帮助"), root);
    helpButton->setGeometry(15, 255, 80, 30);
    helpButton->setStyleSheet(link);
    connect(helpButton, &QPushButton::clicked, this, &CashViewController::help);
    recordButton = new QPushButton(QStringLiteral("提现记录"), root);
    recordButton->setGeometry(w - 95, 255, 80, 30);
    recordButton->setStyleSheet(link);
    connect(recordButton, &QPushButton::clicked, this, &CashViewController::cashRecordClick);

    NotificationCenter::defaultCenter()->addObserver(
        this, Notifications::bankSelSuccess,
        [this](const Notification &n) { bankSelSuccess(qobject_cast<Bank *>(n.object.value<QObject *>())); });
    // showBank() does nothing without the widgets, so a card set earlier is shown here.
    if (m_bank)
        showBank();
    // A null balance means none was given, and the label stays empty.
    if (!m_balance.isNull())
        balanceLabel->setText(ShownNumber::amount(QStringLiteral("可提现余额：%1元"), m_balance));
    // Status "0" marks an application in progress; lockForm() keeps the button disabled for the
    // same value.
    if (m_status == QLatin1String("0"))
        button->setText(QStringLiteral("提现处理中..."));
    // Only success closes the screen. After a failure the form stays, with the card and amount as
    // they were.
    connect(model()->cashResponse(), &Response::successChanged, this, [this](bool success) {
        if (success)
            closeWithWhatItPushed();
    });
    observe(model()->cashRequest(), &Request::stateChanged, this, [this](int) { lockForm(); });
}

// Follows each state change of the request, so the same method locks the form and opens it again.
// With status "0" the button stays disabled even when no call is running, while the amount and
// card can still be changed.
void CashViewController::lockForm() {
    // The form stays as it was sent until the reply.
    const bool applying = model()->applying();
    button->setEnabled(m_status != QLatin1String("0") && !applying);
    amountText->setReadOnly(applying);
    bankButton->setEnabled(!applying);
}

void CashViewController::closeWithWhatItPushed() {
    // The records or the card choice may lie on top: they go too.
    NavigationController *nav = navigationController();
    const QList<ViewController *> stack = nav ? nav->viewControllers() : QList<ViewController *>();
    const qsizetype at = stack.indexOf(this);
    // With the stack [income, this, records], at is 1 and the pop goes back to income, removing
    // both screens. An index of 0 has nothing below it, and -1 means this screen is not on the
    // stack; neither pops.
    if (at > 0)
        nav->popToViewController(stack.at(at - 1), true);
}

void CashViewController::bankSel() {
    performSegueWithIdentifier(QStringLiteral("BankSelViewController"), static_cast<QObject *>(this));
}

// A null bank, as when the posted object is not a Bank, keeps the present choice.
void CashViewController::bankSelSuccess(const Bank *bank) {
    if (!bank)
        return;
    // A copy: the choice screen that posted it is going away.
    delete m_bank;
    m_bank = Model::copyOf(bank, this);
    showBank();
}

// Needs m_bank to be set. It returns early before viewDidLoad() has built the widgets, and
// viewDidLoad() then calls it again.
void CashViewController::showBank() {
    if (!bankimgView)
        return;
    banknameLabel->setText(m_bank->bankname());
    ImageLoader::shared()->setImage(bankimgView, m_bank->bankimg());
    cardnoLabel->setText(CardNumberMask::tail(m_bank->cardno()));
    lbOwner->setText(m_bank->accountname());
    MoneyLook::lineUp({banknameLabel, lbOwner}, 65, bankButton->width() - 15, true);
    // The button's own text would otherwise be painted along with the card's labels.
    bankButton->setText(QString());
}

// Returns the message to show, or an empty string when the amount can be sent. Both texts are
// trimmed first.
QString CashViewController::amountProblem(const QString &typed, const QString &balance) {
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    const QString amount = typed.trimmed();
    // "12" and "12.50" pass the pattern; "12.", ".5", "1.234" and "-3" do not. "0.00" matches it
    // but is refused as zero.
    if (!plain.match(amount).hasMatch() || DecimalText(amount).isZero())
        return QStringLiteral("请输入正确的提现金额！");
    const DecimalText held(balance.trimmed());
    // Compared as decimals, not as text, where "9" would sort above "10". An amount equal to the
    // balance is allowed, and a balance that is not a valid number skips this check.
    if (held.isValid() && DecimalText::compare(DecimalText(amount), held) > 0)
        return QStringLiteral("提现金额不能超过余额！");
    return {};
}

void CashViewController::submitClick() {
    // The button's state rules Return too: pending, or this screen's call still running.
    if (!button->isEnabled())
        return;
    // The checks go from the card to a blank amount to a wrong one, and the first that fails shows
    // its message and stops.
    if (!m_bank) {
        HUD::msg(QStringLiteral("请选择银行卡！"));
        return;
    }
    if (isBlankString(amountText->text())) {
        HUD::msg(QStringLiteral("请输入提现金额！"));
        amountText->setFocus();
        return;
    }
    // A blank amount was caught above with its own message, so this covers malformed, zero and too
    // large ones.
    const QString problem = amountProblem(amountText->text(), m_balance);
    if (!problem.isEmpty()) {
        HUD::msg(problem);
        amountText->setFocus();
        return;
    }
    // Trimmed the same way as in amountProblem(), so the text sent is the text that was checked.
    model()->apply(m_bank->uuid(), amountText->text().trimmed());
}

void CashViewController::help() {
    showUrl(QStringLiteral("http://") + AppSettings::apiHost() + QStringLiteral("/dt/help/tixian/v1"),
            QStringLiteral("系统公告"));
}

// Editing ends first and the records screen is pushed from a short timer, not within the click
// itself.
void CashViewController::cashRecordClick() {
    Keyboard::endEditing(view());
    Timer::singleShot(10, this, [this] { push(); });
}

void CashViewController::push() {
    performSegueWithIdentifier(QStringLiteral("CashToCashRecordSegue"));
}
