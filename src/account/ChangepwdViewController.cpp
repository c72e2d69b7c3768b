/*
 * Runs the password change form, from three hidden-text fields to one server call. viewDidLoad
 * builds the fields and connects the view model's request and response, so the model must exist by
 * then. submitClick checks the fields, fills the request and sends it, and the response's
 * successChanged brings the result back. Success returns to the previous screen; failure keeps
 * this one open for another try.
 */
#include "account/ChangepwdViewController.h"

#include <QLineEdit>

#include "account/ChangepwdRequest.h"
#include "account/ChangepwdViewModel.h"
#include "account/FormChecker.h"
#include "account/FormField.h"
#include "account/FormRules.h"
#include "framework/Response.h"
#include "framework/SubmitLock.h"
#include "platform/ui/NavigationController.h"
#include "widgets/FormChain.h"
#include "widgets/RLoginButton.h"

ChangepwdViewController::ChangepwdViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("修改密码"));
}

ChangepwdViewModel *ChangepwdViewController::model() const {
    return qobject_cast<ChangepwdViewModel *>(viewModel());
}

void ChangepwdViewController::createViewModel() {
    setViewModel(SceneModel::create<ChangepwdViewModel>(this));
}

void ChangepwdViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    m_passwordView = FormField::create(root, 20, QStringLiteral("请输入原密码"), true);
    // Field rows are 54 apart (20, 74, 128); the button at 192 stands 64 below the last, leaving a
    // slightly wider gap.
    m_newpasswordView = FormField::create(root, 74, QStringLiteral("请输入新密码（至少6位）"), true);
    m_newpassword2View = FormField::create(root, 128, QStringLiteral("请再次输入新密码"), true);
    m_btnSubmit = new RLoginButton(FormField::row(192), root);
    m_btnSubmit->setText(QStringLiteral("确定"));
    connect(m_btnSubmit, &QPushButton::clicked, this, &ChangepwdViewController::submitClick);
    new FormChain(this, {m_passwordView, m_newpasswordView, m_newpassword2View, m_btnSubmit});

    lockWhileSending(m_btnSubmit, model()->changepwdRequest());
    connect(model()->changepwdResponse(), &Response::successChanged, this, [this](bool success) {
        // A failed change does nothing here, so the typed passwords stay in their fields.
        if (success && navigationController())
            navigationController()->popViewControllerAnimated(true);
    });
}

void ChangepwdViewController::submitClick() {
    // One submission at a time: a second tap or Return waits for the reply.
    if (model()->changepwdRequest()->sending())
        return;
    // The keys are the names under which the checker receives the fields, so renaming one here
    // means looking at FormRules::changepwd() too.
    const QHash<QString, QLineEdit *> fields{{QStringLiteral("passwordView"), m_passwordView},
                                             {QStringLiteral("newpasswordView"), m_newpasswordView},
                                             {QStringLiteral("newpassword2View"), m_newpassword2View}};
    if (!FormChecker::passes(FormRules::changepwd(), fields))
        return;
    ChangepwdRequest *request = model()->changepwdRequest();
    request->setPassword(m_passwordView->text());
    // Only the first entry of the new password is sent; the repeated one goes no further than the
    // form check.
    request->setNewpassword(m_newpasswordView->text());
    model()->SEND_NO_CACHE_ACTION(request);
}
