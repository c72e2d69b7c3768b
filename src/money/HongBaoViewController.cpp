#include "money/HongBaoViewController.h"

#include <QLabel>
#include <QLineEdit>

#include "framework/util/DecimalText.h"
#include "framework/util/ShownNumber.h"
#include "money/HongBao.h"
#include "money/HongBaoViewModel.h"
#include "platform/Observe.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "widgets/FormChain.h"
#include "widgets/LabelText.h"
#include "widgets/TypedTextLimit.h"

namespace {
constexpr int kCodeLength = 8;
}

HongBaoViewModel *HongBaoViewController::hongBaoViewModel() const {
    return qobject_cast<HongBaoViewModel *>(viewModel());
}

void HongBaoViewController::createViewModel() {
    setViewModel(SceneModel::create<HongBaoViewModel>(this));
}

QString HongBaoViewController::rulesText() {
    return QStringLiteral("每个会员都可参与（已获邀请码红包的除外）\n"
                          "猜测不限次数，但只有一次中奖机会\n"
                          "红包金额随机，全凭个人手气获得\n"
                          "中奖后，红包会直接转至“我的收入”");
}

QString HongBaoViewController::resultTitle(const HongBao *hongBao) {
    return hongBao->hashb() ? QStringLiteral("恭喜您！") : QStringLiteral("很遗憾");
}

QString HongBaoViewController::resultMessage(const HongBao *hongBao) {
    if (!hongBao->hashb())
        return QStringLiteral("距离获取红包就差一点点了");
    // Two places by decimal arithmetic. An amount that cannot be read is left out rather than
    // shown as an empty packet.
    const QString amount = ShownNumber::plainAmount(hongBao->hbamount());
    if (amount.isEmpty())
        return QStringLiteral("红包已经转入至“我的收入”");
    return QStringLiteral("金额为¥%1的红包，已经转入至“我的收入”").arg(DecimalText::fixed(amount, 2));
}

void HongBaoViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("红包"));
    QWidget *v = view();
    const int w = v->width() > 0 ? v->width() : 320;

    m_lbTitle = new QLabel(QStringLiteral("输入红包口令"), v);
    m_lbTitle->setTextFormat(Qt::PlainText);
    m_lbTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_lbTitle->font();
    titleFont.setPixelSize(18);
    m_lbTitle->setFont(titleFont);
    m_lbTitle->setGeometry(0, 30, w, 24);

    m_tf = new QLineEdit(v);
    TypedTextLimit::apply(m_tf);
    m_tf->setPlaceholderText(QStringLiteral("请输入8位红包口令"));
    m_tf->setAlignment(Qt::AlignCenter);
    m_tf->setGeometry(30, 70, w - 60, 40);

    m_lbText = new QLabel(v);
    m_lbText->setWordWrap(true);
    m_lbText->setGeometry(15, 130, w - 30, 100);
    LabelText(rulesText()).setLineSpacing(5).applyTo(m_lbText);
    QFont rulesFont = m_lbText->font();
    rulesFont.setPixelSize(12);
    m_lbText->setFont(rulesFont);
    m_lbText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    HongBaoViewModel *vm = hongBaoViewModel();
    connect(vm, &HongBaoViewModel::guessAnswered, this, [this](HongBao *hongBao) {
        if (hongBao)
            getHongBao(hongBao);
    });
    // One guess at a time: no typing until the running guess has its answer.
    connect(vm, &HongBaoViewModel::guessingChanged, this,
            [this](bool guessing) { m_tf->setReadOnly(guessing); });
    connect(m_tf, &QLineEdit::textEdited, this, [this] { textFieldDidChange(m_tf); });
    new FormChain(this, {m_tf}, [this] { sendCode(); });
    m_tf->setFocus();
}

void HongBaoViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The focus given at load takes once the field is on screen.
    if (!m_focusGiven) {
        m_focusGiven = true;
        m_tf->setFocus();
    }
}

void HongBaoViewController::textFieldDidChange(QLineEdit *textField) {
    if (textField != m_tf)
        return;
    sendCode();
    // A pasted longer text keeps its first 8 characters and sends nothing.
    if (m_tf->text().size() > kCodeLength)
        m_tf->setText(m_tf->text().left(kCodeLength));
}

// A whole code is sent, one guess at a time; Return sends the code a paste left cut to 8.
void HongBaoViewController::sendCode() {
    if (m_tf->text().size() != kCodeLength || hongBaoViewModel()->guessing())
        return;
    const QString code = m_tf->text();
    // The keyboard goes first: a field locked by the running guess no longer gives it up.
    Keyboard::endEditing(m_tf);
    m_tf->clear();
    hongBaoViewModel()->guess(code);
}

void HongBaoViewController::getHongBao(const HongBao *hongBao) {
    (new AlertView(resultTitle(hongBao), resultMessage(hongBao), nullptr, QStringLiteral("确定")))->show();
}
