/*
 * Runs the identity form from two typed fields to an announced name. The view model must exist
 * before viewDidLoad, which ties its request to the button and its response to this screen. A tap
 * reaches submitClick, which checks the fields, copies them into the model's request and sends it.
 * The result returns through the response's successChanged: success posts the name and goes back,
 * while failure leaves the form in place with its text.
 */
#include "account/AuthViewController.h"

#include <QLineEdit>

#include "account/AuthRequest.h"
#include "account/AuthViewModel.h"
#include "account/FormChecker.h"
#include "account/FormField.h"
#include "account/FormRules.h"
#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "framework/SubmitLock.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "widgets/FormChain.h"
#include "widgets/RLoginButton.h"

AuthViewController::AuthViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("实名认证"));
}

AuthViewModel *AuthViewController::model() const {
    return qobject_cast<AuthViewModel *>(viewModel());
}

bool AuthViewController::validateIdentityCard(const QString &cardid) {
    return FormRules::isIdentityCard(cardid);
}

void AuthViewController::createViewModel() {
    setViewModel(SceneModel::create<AuthViewModel>(this));
}

void AuthViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    m_nameView = FormField::create(root, 20, QStringLiteral("请输入真实姓名"));
    m_cardidView = FormField::create(root, 74, QStringLiteral("请输入身份证号"));
    m_btnSubmit = new RLoginButton(FormField::row(138), root);
    m_btnSubmit->setText(QStringLiteral("提交认证"));
    connect(m_btnSubmit, &QPushButton::clicked, this, &AuthViewController::submitClick);
    new FormChain(this, {m_nameView, m_cardidView, m_btnSubmit});

    lockWhileSending(m_btnSubmit, model()->authRequest());
    // The model keeps one request and one response for its whole life, so this single connection
    // serves a retry after a failure as well.
    connect(model()->authResponse(), &Response::successChanged, this, [this](bool success) {
        if (!success)
            return;
        // The request has put the name in the record already (AuthRequest::noteOfChange), so
        // whoever hears "authSuccess" reads it.
        authSuccess(model()->authRequest()->name());
        // Going back comes after the post; without a navigation controller the name is still
        // announced and the screen stays.
        if (navigationController())
            navigationController()->popViewControllerAnimated(true);
    });
}

void AuthViewController::authSuccess(const QString &name) {
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::authSuccess, name);
}

void AuthViewController::submitClick() {
    // One submission at a time: a second tap or Return waits for the reply.
    if (model()->authRequest()->sending())
        return;
    if (!FormChecker::passes(FormRules::auth(), {{QStringLiteral("nameView"), m_nameView},
                                                 {QStringLiteral("cardidView"), m_cardidView}}))
        return;
    // Both exactly as typed.
    AuthRequest *request = model()->authRequest();
    // The fields are copied at the moment of sending, so edits made while the call runs do not
    // reach this request.
    request->setCardid(m_cardidView->text());
    request->setName(m_nameView->text());
    model()->SEND_NO_CACHE_ACTION(request);
}
