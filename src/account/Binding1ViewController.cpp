/*
 * Takes a mobile number and passes it on to the SMS step of phone binding. The tap runs
 * nextBtnClcik, which checks the field, writes the number into the hand-over record and starts the
 * segue; prepareForSegue then gives that record to the next screen. No server call is made here.
 */
#include "account/Binding1ViewController.h"

#include <QLabel>
#include <QLineEdit>

#include "account/Binding2ViewController.h"
#include "account/FormChecker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "widgets/FormChain.h"
#include "widgets/Looks.h"
#include "widgets/RLoginButton.h"
#include "widgets/TypedTextLimit.h"

Binding1ViewController::Binding1ViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("绑定手机"));
}

void Binding1ViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    const int w = Screen::width();

    auto *hint = new QLabel(QStringLiteral("首次使用第三方账号登录，请绑定手机号码"), root);
    hint->setTextFormat(Qt::PlainText);
    hint->setGeometry(20, 15, w - 40, 30);

    auto *panel = new QWidget(root);
    panel->setGeometry(0, 50, w, 50);
    Looks::fill(panel, Qt::white);
    m_tfMobile = new QLineEdit(panel);
    TypedTextLimit::apply(m_tfMobile);
    m_tfMobile->setObjectName(QStringLiteral("tfMobile"));
    m_tfMobile->setPlaceholderText(QStringLiteral("请输入手机号码"));
    m_tfMobile->setFrame(false);
    m_tfMobile->setGeometry(20, 5, w - 40, 40);
    QFont font = m_tfMobile->font();
    font.setPixelSize(15);
    m_tfMobile->setFont(font);

    m_btnNext = new RLoginButton(QRect(20, 120, w - 40, 44), root);
    m_btnNext->setText(QStringLiteral("下一步"));
    connect(m_btnNext, &QPushButton::clicked, this, [this] { nextBtnClcik(); });
    new FormChain(this, {m_tfMobile, m_btnNext});
}

void Binding1ViewController::nextBtnClcik() {
    if (!FormChecker::passes(FormRules::binding1(), {{QStringLiteral("tfMobile"), m_tfMobile}}))
        return;
    const QString mobile = m_tfMobile->text();
    m_strMobile = mobile;
    // A record set through setMDic keeps its entries, and the number joins them; a new one is made
    // only when none was given.
    if (!m_mDic)
        m_mDic = MutableDictionary::create();
    // Inserting under the same key replaces the old value, so a user who comes back and types
    // another number hands over the new one.
    m_mDic->insert(QStringLiteral("strMobile"), m_strMobile);
    performSegueWithIdentifier(QStringLiteral("Binding2ViewController"), QVariant::fromValue(m_mDic));
}

void Binding1ViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    Q_UNUSED(sender);
    // The next screen reads the number in its viewDidLoad, so the record has to be in place before
    // that view loads. Any other destination is left alone.
    if (auto *step = qobject_cast<Binding2ViewController *>(segue->destinationViewController()))
        step->setMDic(m_mDic);
}
