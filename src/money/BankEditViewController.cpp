/*
 * Shows one bound card and lets the user delete it. The card is copied in by setBank, its texts
 * are placed once when the view loads, and the delete goes to the view model, whose cardDeleted
 * signal posts the notification and leaves the screen. Both fields share a single drop-down, so a
 * press on either one opens it or closes the one already open.
 */
#include "money/BankEditViewController.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "money/Bank.h"
#include "money/BankDelRequest.h"
#include "money/BankEditViewModel.h"
#include "money/CardNumberMask.h"
#include "money/MoneyLook.h"
#include "platform/Observe.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/ChooserAccessible.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "widgets/Pickfold.h"
#include "widgets/SelectItem.h"

BankEditViewController::BankEditViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("银行卡详情"));
    setHidesBottomBarWhenPushed(true);
}

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// drop-down lists the banks in this order.
const QList<QPair<QString, QString>> &BankEditViewController::fixedBanks() {
    static const QList<QPair<QString, QString>> banks{
        {"bankcomm", "交通银行"},  {"cmbchina", "招商银行"},  {"boc", "中国银行"},
        {"ccb", "建设银行"},       {"abchina", "农业银行"},   {"cmbc", "民生银行"},
        {"cebbank", "光大银行"},   {"pingan", "平安银行"},    {"cgbchina", "广发银行"},
        {"icbc", "工商银行"},      {"rcc", "农村信用合作社"}, {"industrial", "兴业银行"},
        {"postal", "邮政储蓄银行"}};
    return banks;
}

// Call it before the view loads, as the fields are not filled again later. The old copy is deleted
// first, so `bank` must not be the object that bank() returns. Null leaves the screen without a
// card, and the delete button then does nothing.
void BankEditViewController::setBank(const Bank *bank) {
    delete m_bank;
    m_bank = bank ? Model::copyOf(bank, this) : nullptr;
}

BankEditViewModel *BankEditViewController::model() const {
    return qobject_cast<BankEditViewModel *>(viewModel());
}

void BankEditViewController::createViewModel() {
    setViewModel(SceneModel::create<BankEditViewModel>(this));
}

void BankEditViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const int w = Screen::width();
    QWidget *root = view();
    m_bankcodeView = MoneyLook::field(root, QRect(0, 15, w, 50));
    MoneyLook::caption(root, QRect(15, 15, 80, 50), QStringLiteral("开户银行"));
    m_cardnoView = MoneyLook::field(root, QRect(0, 65, w, 50));
    MoneyLook::caption(root, QRect(15, 65, 80, 50), QStringLiteral("银行卡号"));
    for (QLineEdit *field : {m_bankcodeView, m_cardnoView}) {
        // Neither field edits: a tap opens the drop-down.
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setCursor(Qt::PointingHandCursor);
        field->installEventFilter(this);
        ChooserAccessible::mark(field, true);
    }
    m_submitButton = MoneyLook::submitButton(root, QRect(15, 140, w - 30, 44), QStringLiteral("保存"));
    m_submitButton->setEnabled(false);
    connect(m_submitButton, &QPushButton::clicked, this, [this] { submitClick(); });
    m_delButton = MoneyLook::submitButton(root, QRect(15, 199, w - 30, 44), QStringLiteral("删除银行卡"));
    connect(m_delButton, &QPushButton::clicked, this, &BankEditViewController::delClick);

    // The number appears only in its masked form; the full one stays in m_bank.
    m_bankcodeView->setText(m_bank ? m_bank->bankname() : QString());
    m_cardnoView->setText(m_bank ? CardNumberMask::stars(m_bank->cardno()) : QString());

    BankEditViewModel *vm = model();
    connect(vm, &BankEditViewModel::cardDeleted, this, [this](const QString &bankid) {
        // The signal names the deleted card, so the outcome for a card other than the one shown
        // neither posts nor leaves the screen.
        if (!m_bank || bankid != m_bank->uuid())
            return;
        bankEditSuccess();
        if (navigationController())
            navigationController()->popViewControllerAnimated(true);
    });
    // Called without an id, deleting() covers every running delete, so the button stays disabled
    // until the last one ends.
    connect(vm, &BankEditViewModel::deletingChanged, this,
            [this](const QString &, bool) { m_delButton->setEnabled(!model()->deleting()); });
}

void BankEditViewController::delClick() {
    if (m_bank)
        model()->deleteCard(m_bank->uuid());
}

void BankEditViewController::bankEditSuccess() {
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::bankEditSuccess);
}

bool BankEditViewController::textFieldShouldBeginEditing(QLineEdit *field) {
    // Checked before `field` is looked at: with the drop-down open from the bank field, a press on
    // the number field closes it and opens nothing.
    if (m_dropDown) {
        m_dropDown->hideDropDown();
        m_dropDown = nullptr;
        return false;
    }
    DropItemList items;
    for (const auto &bank : fixedBanks())
        items << SelectItem::initSelectItem(bank.first, bank.second);
    // Placed by the field that was pressed, while the choice marked below is read from the bank
    // field in either case.
    m_dropDown = Pickfold::initShowDropDown(field, items);
    // The bank this card has, never one picked for another card or by another account.
    m_dropDown->markChoice(m_bankcodeView->text());
    m_dropDown->setDelegate(this);
    return false;
}

void BankEditViewController::pickfoldDelegateSelect(Pickfold *pickfold) {
    // The key is only kept for selectKey(); no request on this screen reads it.
    m_selectKey = pickfold->selectKey();
}

void BankEditViewController::pickfoldDelegateCancel(Pickfold *) {
    m_dropDown = nullptr;
}

bool BankEditViewController::eventFilter(QObject *watched, QEvent *event) {
    // Presses on both fields end here whatever the call returns. The cast holds because `watched`
    // has just been matched to one of the two line edits.
    if (event->type() == QEvent::MouseButtonPress && (watched == m_bankcodeView || watched == m_cardnoView)) {
        textFieldShouldBeginEditing(static_cast<QLineEdit *>(watched));
        return true;
    }
    return BaseViewController::eventFilter(watched, event);
}
