/*
 * Builds the two-field form, checks it on a tap of the next button and takes the values to the SMS
 * step. next() writes them into the Register object made in viewDidLoad() and then performs the
 * segue, during which prepareForSegue() hands over that same object, not a copy. The values
 * therefore have to be set before the segue starts.
 */
#include "account/Register1ViewController.h"

#include <QLineEdit>
#include <QPushButton>

#include "account/FormChecker.h"
#include "account/Register.h"
#include "account/Register4ViewController.h"
#include "framework/util/FormRows.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StoryboardSegue.h"
#include "widgets/FormChain.h"
#include "widgets/RLoginButton.h"

Register1ViewController::Register1ViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("注册"));
}

void Register1ViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_reg = Model::create<Register>(this);
    QWidget *root = view();
    const int w = Screen::width();

    QWidget *panel = FormRows::panel(root, QRect(0, 20, w, 100));
    m_mobileView = FormRows::field(panel, QStringLiteral("请输入手机号码"), QRect(20, 5, w - 40, 40),
                                   QStringLiteral("mobileView"));
    FormRows::separator(panel, 20, 50);
    // The field is narrower than the one above to leave room for the eye. On a width of 375 it
    // runs from 20 to 305 and the eye from 315 to 355, where the mobile field ends too.
    m_lbPwd = FormRows::field(panel, QStringLiteral("请输入密码（至少6位）"), QRect(20, 55, w - 90, 40),
                              QStringLiteral("lbPwd"));
    m_lbPwd->setEchoMode(QLineEdit::Password);
    m_btnPwd = new QPushButton(panel);
    m_btnPwd->setFlat(true);
    m_btnPwd->setCheckable(true);
    m_btnPwd->setAccessibleName(QStringLiteral("显示密码"));
    m_btnPwd->setChecked(false);
    // Only the eye shows the state: no pressed square behind it when on.
    m_btnPwd->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_btnPwd->setGeometry(w - 60, 55, 40, 40);
    m_btnPwd->setIcon(Image::imageNamed(QStringLiteral("login_eye")));
    m_btnPwd->setIconSize(QSize(28, 28));
    connect(m_btnPwd, &QPushButton::clicked, this, [this] { btnPwdClick(m_btnPwd); });

    m_btnNext = new RLoginButton(QRect(20, 140, w - 40, 44), root);
    m_btnNext->setText(QStringLiteral("下一步"));
    connect(m_btnNext, &QPushButton::clicked, this, [this] { next(); });

    // The fields and the button are listed from top to bottom, the order in which the form is
    // filled in.
    new FormChain(this, {m_mobileView, m_lbPwd, m_btnNext});
}

void Register1ViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The field can take the focus once it is on screen; only on the first appearance.
    if (!m_focused) {
        m_focused = true;
        m_mobileView->setFocus();
    }
}

void Register1ViewController::next() {
    // The names given here tie each field to its rule, so they have to match those the rules use.
    // A failed check returns before the Register object is touched, which then keeps the values of
    // the last form that passed.
    if (!FormChecker::passes(FormRules::register1(), {{QStringLiteral("mobileView"), m_mobileView},
                                                      {QStringLiteral("lbPwd"), m_lbPwd}}))
        return;
    const QString mobile = m_mobileView->text();
    const QString password = m_lbPwd->text();
    m_reg->setMobile(mobile);
    m_reg->setUserpwd(password);
    m_reg->setUserpwd1(password);
    performSegueWithIdentifier(QStringLiteral("Register4ViewController"), this);
}

void Register1ViewController::btnPwdClick(QPushButton *sender) {
    // The toggle has flipped already (it is checkable); selected shows the password in clear.
    const bool selected = sender->isChecked();
    m_lbPwd->setEchoMode(selected ? QLineEdit::Normal : QLineEdit::Password);
    sender->setIcon(
        Image::imageNamed(selected ? QStringLiteral("login_eye_on") : QStringLiteral("login_eye")));
    // The click can take the focus to the button; giving it back lets the user go on typing the
    // password.
    m_lbPwd->setFocus();
}

void Register1ViewController::prepareForSegue(StoryboardSegue *segue, const QVariant &sender) {
    Q_UNUSED(sender);
    // For any other kind of destination the cast gives null and nothing is handed over.
    if (auto *step = qobject_cast<Register4ViewController *>(segue->destinationViewController()))
        step->setReg(m_reg);
}
