/*
 * Runs the form that binds a bank card. The view model delivers the banks, which turn the first
 * field into a chooser; a pick there stores the bank's key, and the submit click checks that key
 * and the typed number before it hands both to the view model. The outcome comes back through the
 * add response, where a success posts the notification and leaves the screen. Text in the bank
 * field is never sent, only the stored key.
 */
#include "money/BankAddViewController.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "framework/Account.h"
#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/BankAddRequest.h"
#include "money/BankAddViewModel.h"
#include "money/BankInfo.h"
#include "money/BankInfoArray.h"
#include "money/BankInfoRequest.h"
#include "money/MoneyLook.h"
#include "platform/Observe.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/ChooserAccessible.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "widgets/FormChain.h"
#include "widgets/HUD.h"
#include "widgets/Pickfold.h"
#include "widgets/SelectItem.h"

BankAddViewController::BankAddViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("添加银行卡"));
    setHidesBottomBarWhenPushed(true);
}

BankAddViewModel *BankAddViewController::model() const {
    return qobject_cast<BankAddViewModel *>(viewModel());
}

void BankAddViewController::createViewModel() {
    setViewModel(SceneModel::create<BankAddViewModel>(this));
}

void BankAddViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const int w = Screen::width();
    QWidget *root = view();
    UserInfo *user = UserInfo::sharedInstance();
    // With no user or account the name is empty, and the prompt shows without one.
    const QString realname = user && user->account() ? user->account()->realname() : QString();
    m_bankcodeView =
        MoneyLook::field(root, QRect(0, 15, w, 50), QStringLiteral("开户人必须为 %1").arg(realname));
    MoneyLook::caption(root, QRect(15, 15, 80, 50), QStringLiteral("开户银行"));
    m_cardnoView = MoneyLook::field(root, QRect(0, 65, w, 50), QStringLiteral("请输入银行卡号"));
    MoneyLook::caption(root, QRect(15, 65, 80, 50), QStringLiteral("银行卡号"));
    // The filter sees a press on the bank field before the field does, so it can open the
    // drop-down in place of editing.
    m_bankcodeView->installEventFilter(this);
    m_submitButton = MoneyLook::submitButton(root, QRect(15, 140, w - 30, 44), QStringLiteral("确认绑定"));
    connect(m_submitButton, &QPushButton::clicked, this, &BankAddViewController::submitClick);
    new FormChain(this, {m_bankcodeView, m_cardnoView, m_submitButton});

    BankAddViewModel *vm = model();
    connect(vm->bankAddResponse(), &Response::successChanged, this, [this](bool success) {
        if (!success)
            return;
        bankAddSuccess();
        if (navigationController())
            navigationController()->popViewControllerAnimated(true);
    });
    // The button follows saving() and not the state passed in, so it comes back after a failure as
    // well as after a success.
    observe(vm->bankAddRequest(), &Request::stateChanged, this,
            [this](int) { m_submitButton->setEnabled(!model()->saving()); });
    observe(vm, &BankAddViewModel::bankInfoArrayChanged, this, [this](BankInfoArray *banks) {
        if (banks)
            setBanks(banks->data());
    });
    // Asked for after the observers above are connected, so that the list's arrival reaches
    // setBanks.
    vm->bankInfoRequest()->setPageindex(1);
    vm->SEND_NO_CACHE_ACTION(vm->bankInfoRequest());
}

// Copies the list of pointers, not the banks themselves. An empty list turns the field back into a
// plain editable one.
void BankAddViewController::setBanks(const QList<BankInfo *> &banks) {
    m_banks = banks;
    // Once there are banks to choose from, the field only opens the drop-down.
    const bool choose = !m_banks.isEmpty();
    m_bankcodeView->setReadOnly(choose);
    m_bankcodeView->setFocusPolicy(Qt::StrongFocus);
    // A chooser keeps the focus by Tab only; Space or Return opens the drop-down.
    ChooserAccessible::mark(m_bankcodeView, choose);
    m_bankcodeView->setCursor(choose ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

DropItemList BankAddViewController::setArr(const QList<BankInfo *> &banks) {
    DropItemList items;
    // The bank's code is the item's key and its name the text, so the key of a pick can go to the
    // save call as it is.
    for (const BankInfo *bank : banks)
        items << SelectItem::initSelectItem(bank->bankcode(), bank->bankname());
    return items;
}

QString BankAddViewController::strippedCardNumber(const QString &typed) {
    QString number;
    for (const QChar c : typed)
        if (!c.isSpace())
            number += c;
    return number;
}

void BankAddViewController::submitClick() {
    // One save at a time: the tap (or Return) while one runs does nothing.
    if (model()->saving())
        return;
    const QString cardno = strippedCardNumber(m_cardnoView->text());
    // Checked before the number, so with both missing the user hears about the bank first.
    if (isBlankString(m_selectKey)) {
        HUD::msg(QStringLiteral("请选择银行！"));
        return;
    }
    if (cardno.isEmpty()) {
        HUD::msg(QStringLiteral("请输入银行卡号！"));
        m_cardnoView->setFocus();
        return;
    }
    // Counts characters after the spaces are gone: "1234 5678" leaves 8 and is sent, "1234 567"
    // leaves 7 and is refused. Nothing here checks that they are digits.
    if (cardno.size() > 7) {
        model()->save(cardno, m_selectKey);
        return;
    }
    HUD::msg(QStringLiteral("请输入正确的银行卡号！"));
    m_cardnoView->setFocus();
}

void BankAddViewController::bankAddSuccess() {
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::bankAddSuccess);
}

// Tells whether the field may edit as usual. False means the press was used up by opening or
// closing the drop-down, which happens only for the bank field and only once there are banks.
bool BankAddViewController::textFieldShouldBeginEditing(QLineEdit *field) {
    if (field != m_bankcodeView || m_banks.isEmpty())
        return true;
    // A press while the drop-down is open closes it. Clearing the pointer lets the next press open
    // a new one.
    if (m_dropDown) {
        m_dropDown->hideDropDown();
        m_dropDown = nullptr;
        return false;
    }
    m_dropDown = Pickfold::initShowDropDown(field, setArr(m_banks));
    // The bank this card has, never one picked for another card or by another account.
    m_dropDown->markChoice(field->text());
    m_dropDown->setDelegate(this);
    return false;
}

void BankAddViewController::pickfoldDelegateSelect(Pickfold *pickfold) {
    // m_dropDown is left alone here; being a QPointer, it turns null by itself when the drop-down
    // is destroyed.
    m_selectKey = pickfold->selectKey();
}

void BankAddViewController::pickfoldDelegateCancel(Pickfold *) {
    m_dropDown = nullptr;
}

bool BankAddViewController::eventFilter(QObject *watched, QEvent *event) {
    // Returning true keeps the press from the field, so no text cursor is placed under the open
    // drop-down. Other events, and presses that may edit, go on to the base class.
    if (event->type() == QEvent::MouseButtonPress && watched == m_bankcodeView &&
        !textFieldShouldBeginEditing(m_bankcodeView))
        return true;
    return BaseViewController::eventFilter(watched, event);
}
