/*
 * Runs the income tab on two independent requests, one for the figures and one for the bound
 * cards. Senders do not wait for results: the observers set up in viewDidLoad pass a new income to
 * the head and a new card array to showCards. The rows, their count and the delete action all
 * index into m_cards, the controller's own copies, so showCards and clearAccount reload the table
 * after changing it. Appearing, a card change and a sign-in send both requests, a pull sends only
 * the income one, and a sign-out just clears.
 */
#include "money/IncomeViewController.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "framework/Account.h"
#include "framework/FeatureContract.h"
#include "framework/PullControls.h"
#include "framework/Response.h"
#include "framework/UserInfo.h"
#include "money/Bank.h"
#include "money/BankArray.h"
#include "money/BankEditViewModel.h"
#include "money/BankRequest.h"
#include "money/BankViewModel.h"
#include "money/IncomeBankCell.h"
#include "money/IncomeHead.h"
#include "money/IncomeNoBankCell.h"
#include "money/IncomeRequest.h"
#include "money/IncomeViewModel.h"
#include "platform/Observe.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "platform/ui/Window.h"
#include "widgets/HUD.h"
#include "widgets/SwellpullHeaderView.h"
#include "widgets/TipsView.h"

IncomeViewController::IncomeViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("收入"));
}

// Null while no IncomeViewModel is set, which loginSuccess and logoutSuccess take as the sign that
// there is nothing to clear or refresh.
IncomeViewModel *IncomeViewController::incomeViewModel() const {
    return qobject_cast<IncomeViewModel *>(viewModel());
}

void IncomeViewController::createViewModel() {
    // Only the income model becomes the screen's own view model. The two bank models are kept
    // beside it, which is why viewDidLoad has to connect their error codes by hand.
    setViewModel(SceneModel::create<IncomeViewModel>(this));
    m_bankViewModel = SceneModel::create<BankViewModel>(this);
    m_bankEditViewModel = SceneModel::create<BankEditViewModel>(this);
}

void IncomeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_isFirst = true;
    m_bounds = QRect(QPoint(0, 0), Screen::size());
    qDeleteAll(m_cards);
    m_cards.clear();
    m_incomeHead = IncomeHead::instanceIncomeHead();
    // instanceIncomeHead returns the head without a parent, so it gets one at once. It stays
    // hidden until viewDidAppear makes it the table's header.
    m_incomeHead->setParent(view());
    m_incomeHead->hide();

    m_tbv = new TableView(view());
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tbv);
    m_tbv->setDataSource(this);
    m_tbv->setDelegate(this);
    m_tbv->setSeparatorStyle(TableView::SeparatorStyle::None);
    connect(m_incomeHead->btnAdd, &QPushButton::clicked, this, &IncomeViewController::bankCardAddClick);
    connect(m_incomeHead->btnExtract, &QPushButton::clicked, this, &IncomeViewController::cashClick);
    connect(m_incomeHead->btnTotal, &QPushButton::clicked, this, &IncomeViewController::incomeDetailClick);
    connect(m_incomeHead->btnBankCard, &QPushButton::clicked, this, &IncomeViewController::bankCardClick);
    // Each identifier must produce the class that cellForRow static_casts to under the same name;
    // a mismatch would be undefined behaviour there.
    m_tbv->registerCell(QStringLiteral("IncomeBankCell"), [] { return new IncomeBankCell; });
    m_tbv->registerCell(QStringLiteral("IncomeNoBankCell"), [] { return new IncomeNoBankCell; });

    NotificationCenter *center = NotificationCenter::defaultCenter();
    // An added and an edited card need the same refresh, so both notifications end in
    // bankAddSuccess().
    for (const char *name : {Notifications::bankAddSuccess, Notifications::bankEditSuccess})
        center->addObserver(this, name, [this](const Notification &) { bankAddSuccess(); });

    IncomeViewModel *vm = incomeViewModel();
    observe(vm, &IncomeViewModel::incomeChanged, this, [this](Income *income) {
        // A null income is skipped because clearAccount(), which sets it, empties the head itself.
        if (income)
            m_incomeHead->loadInfo(income);
    });
    // A pull ends with its own income reply, whichever way it went.
    observe(vm->incomeRequest(), &Request::stateChanged, this, [this](int) {
        // The same request is also sent without a pull, for example on every appearance; the flag
        // keeps those replies from touching the pull header.
        if (m_pullRunning && !incomeViewModel()->incomeRequest()->sending()) {
            m_pullRunning = false;
            if (m_pullHeader)
                m_pullHeader->endRefreshing();
        }
    });
    observe(m_bankViewModel, &BankViewModel::bankArrayChanged, this, [this](BankArray *array) {
        if (array)
            showCards();
    });
    connect(m_bankEditViewModel, &BankEditViewModel::cardDeleted, this, [this] {
        // The rows and the header's card count both follow the delete.
        sendCards();
        sendIncome();
    });
    // These two sit beside the screen's own view model; an ended sign-in seen by them counts too.
    for (BaseViewModel *side :
         {static_cast<BaseViewModel *>(m_bankViewModel), static_cast<BaseViewModel *>(m_bankEditViewModel)})
        connect(side, &BaseViewModel::errorcodeChanged, this,
                [this](const QVariant &code) { signOutOnCode(code); });
}

void IncomeViewController::signOutOnCode(const QVariant &code) {
    if (Response::endsSession(code))
        signOut(this);
}

void IncomeViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    sendIncome();
    sendCards();
}

void IncomeViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    TipsView::showInWindow(Application::sharedApplication()->keyWindow(), DefaultsKeys::incomeTips,
                           QStringLiteral("income_tips.png"));
    // The tips call above is made on every appearance. The rest runs once per load, so the table
    // gets one header view and one pull header.
    if (!m_isFirst)
        return;
    m_incomeHead->show();
    m_tbv->setTableHeaderView(m_incomeHead);
    addHeader();
    m_tbv->reloadData();
    m_isFirst = false;
}

void IncomeViewController::addHeader() {
    auto *header = SwellpullHeaderView::header();
    header->setScrollView(m_tbv);
    // The 0 is the state value that handlePullLoader acts on.
    header->setBeginRefreshingBlock(
        [this](SwellpullBaseView *view) { PullControls::reportPull(this, view, 0); });
    m_pullHeader = header;
}

void IncomeViewController::handlePullLoader(QObject *refreshView, int state) {
    BaseViewController::handlePullLoader(refreshView, state);
    if (state != 0)
        return;
    // Set before sendIncome(), so that a state change reported during the send already finds the
    // flag. A call from any other source still refreshes the figures but leaves the pull header
    // alone.
    if (refreshView && refreshView == m_pullHeader)
        m_pullRunning = true;
    sendIncome();
}

void IncomeViewController::sendIncome() {
    incomeViewModel()->SEND_NO_CACHE_ACTION(incomeViewModel()->incomeRequest());
}

void IncomeViewController::sendCards() {
    m_bankViewModel->SEND_NO_CACHE_ACTION(m_bankViewModel->bankRequest());
}

void IncomeViewController::loginSuccess() {
    // A tab never shown has nothing on screen; its first appearance asks for everything.
    if (!incomeViewModel())
        return;
    // Nothing of the previous account stays on screen while the new one's figures come.
    clearAccount();
    sendIncome();
    // Also ends a card list still on its way for the previous account.
    sendCards();
}

void IncomeViewController::logoutSuccess() {
    if (incomeViewModel())
        clearAccount();
}

// Requires the view models, so both callers test incomeViewModel() first. The head and the table
// are tested here because viewDidLoad creates them, not createViewModel.
void IncomeViewController::clearAccount() {
    incomeViewModel()->setIncome(nullptr);
    if (m_incomeHead)
        m_incomeHead->clear();
    m_bankViewModel->clearBankArray();
    qDeleteAll(m_cards);
    m_cards.clear();
    // With m_cards empty, the reload leaves the single add-card row.
    if (m_tbv)
        m_tbv->reloadData();
}

void IncomeViewController::bankAddSuccess() {
    sendIncome();
    sendCards();
}

// Rebuilds the rows from scratch at each card reply. The old copies are deleted first, and the new
// ones keep the rows independent of the view model's array, which a later reply or
// clearBankArray() may replace.
void IncomeViewController::showCards() {
    qDeleteAll(m_cards);
    m_cards.clear();
    if (BankArray *array = m_bankViewModel->bankArray())
        for (const Bank *bank : array->data())
            m_cards << Model::copyOf(bank, this);
    m_tbv->reloadData();
}

bool IncomeViewController::passesIdentityTest() {
    UserInfo *user = UserInfo::sharedInstance();
    // A missing user or account counts as a blank name and so fails the test.
    const QString realname = user && user->account() ? user->account()->realname() : QString();
    if (!isBlankString(realname))
        return true;
    HUD::msg(QStringLiteral("此功能必须先进行实名认证。"));
    performSegueWithIdentifier(QStringLiteral("needAuthViewController"));
    return false;
}

void IncomeViewController::bankCardAddClick() {
    if (passesIdentityTest())
        performSegueWithIdentifier(QStringLiteral("BankAddViewController"), static_cast<QObject *>(this));
}

void IncomeViewController::bankCardClick() {
    if (passesIdentityTest())
        performSegueWithIdentifier(QStringLiteral("BankCardController"), static_cast<QObject *>(this));
}

// The running check is tested first, so a repeated tap does not reach passesIdentityTest(), which
// can show a message and open a screen.
void IncomeViewController::cashClick() {
    // Taps while a check runs do nothing.
    if (checkingCash() || !passesIdentityTest())
        return;
    checkCashState();
}

void IncomeViewController::checkCashState() {
    // Made on the first withdrawal and reused afterwards. The connection belongs inside this
    // branch: made at every start, it would handle one outcome several times.
    if (!m_cashCheck) {
        m_cashCheck = new CashStateCheck(this);
        connect(m_cashCheck, &CashStateCheck::finished, this, &IncomeViewController::cashStateChecked);
    }
    m_cashCheck->start();
}

bool IncomeViewController::checkingCash() const {
    return m_cashCheck && m_cashCheck->running();
}

void IncomeViewController::cashStateChecked(CashStateCheck::Outcome outcome, const QString &balance) {
    CashStateCheck::leadOn(this, outcome, balance);
}

// The sender decides what the withdrawal screen receives. The string "cash" sets status "0" and
// the balance last loaded, or an empty one without an income; any other string is itself the
// balance, so "88.50" arrives as "88.50"; a sender that is not a string sets nothing.
void IncomeViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    ViewController *target = segue->destinationViewController();
    if (!target || target->storyboardIdentifier() != QStringLiteral("CashViewController"))
        return;
    if (sender.typeId() == QMetaType::QString && sender.toString() == QStringLiteral("cash")) {
        target->setProperty("status", QStringLiteral("0"));
        Income *income = incomeViewModel()->income();
        target->setProperty("balance", income ? income->balance() : QString());
    } else if (sender.typeId() == QMetaType::QString) {
        target->setProperty("balance", sender.toString());
    }
}

void IncomeViewController::incomeDetailClick() {
    performSegueWithIdentifier(QStringLiteral("IncomeDetailViewController"));
}

void IncomeViewController::delClick(int tag) {
    // Only a row now shown can be deleted.
    if (tag < 0 || tag >= m_cards.size())
        return;
    // Keeps the card's uuid rather than its row. A card reply can rebuild m_cards while the alert
    // is open, and the index might then point at a different card.
    m_deleteBankid = m_cards.at(tag)->uuid();
    auto *alert = new AlertView(QStringLiteral("警告"), QStringLiteral("确定要删除该银行卡吗？"), this,
                                QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->setTag(kDeleteAlertTag);
    alert->show();
}

void IncomeViewController::alertView(AlertView *alertView, int buttonIndex) {
    // Alerts with another tag belong to the base class and must be passed on.
    if (alertView->tag() != kDeleteAlertTag) {
        BaseViewController::alertView(alertView, buttonIndex);
        return;
    }
    // Only index 1 deletes; any other answer leaves the card bound. The rows change later, when
    // cardDeleted triggers new requests.
    if (buttonIndex == 1)
        m_bankEditViewModel->deleteCard(m_deleteBankid);
}

int IncomeViewController::numberOfRows(TableView *, int) {
    // Without cards there is still one row, which cellForRow fills with the add-card button.
    return m_cards.isEmpty() ? 1 : int(m_cards.size());
}

TableCell *IncomeViewController::cellForRow(TableView *tableView, const IndexPath &indexPath) {
    if (m_cards.isEmpty()) {
        auto *cell = static_cast<IncomeNoBankCell *>(
            tableView->dequeueReusableCell(QStringLiteral("IncomeNoBankCell")));
        // A reused cell may still carry the connection from its last use; without this, one click
        // would open the add-card screen more than once.
        cell->btn->disconnect(this);
        connect(cell->btn, &QPushButton::clicked, this, &IncomeViewController::bankCardAddClick);
        return cell;
    }
    auto *cell =
        static_cast<IncomeBankCell *>(tableView->dequeueReusableCell(QStringLiteral("IncomeBankCell")));
    cell->reload(m_cards.value(indexPath.row), indexPath.row);
    cell->btnDel->disconnect(this);
    QPushButton *button = cell->btnDel;
    // The tag is read at the click, not captured here, so the handler follows whatever row the
    // button stands for by then. delClick checks its range.
    connect(button, &QPushButton::clicked, this,
            [this, button] { delClick(button->property("tag").toInt()); });
    return cell;
}

qreal IncomeViewController::heightForRow(TableView *, const IndexPath &) {
    return kRowHeight;
}
