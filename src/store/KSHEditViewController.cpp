/*
 * Edits the title and description of a goods item held as a private copy. setGoods must come
 * before the view loads, since viewDidLoad fills the fields from the copy once. Saving runs from
 * submitClick through the view model's request; when the response turns successful, succeeded
 * patches the copy, posts it and closes the screen. On failure nothing here touches the fields, so
 * the typed texts stay.
 */
#include "store/KSHEditViewController.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "framework/FeatureContract.h"
#include "framework/Response.h"
#include "framework/SubmitLock.h"
#include "platform/Observe.h"
#include "platform/system/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "store/Goods.h"
#include "store/GoodsEditRequest.h"
#include "store/GoodsEditViewModel.h"
#include "widgets/FieldLift.h"
#include "widgets/FormChain.h"
#include "widgets/HUD.h"
#include "widgets/RLoginButton.h"
#include "widgets/TypedTextLimit.h"

namespace {
QPlainTextEdit *textArea(QWidget *parent, const QString &objectName, const QRect &frame) {
    auto *edit = new QPlainTextEdit(parent);
    TypedTextLimit::apply(edit);
    edit->setObjectName(objectName);
    edit->setGeometry(frame);
    QFont font = edit->font();
    font.setPixelSize(15);
    edit->setFont(font);
    return edit;
}
} // namespace

KSHEditViewController::KSHEditViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("编辑商品"));
    setHidesBottomBarWhenPushed(true);
}

// The copy is made before the old one goes, so passing in the goods already held still works. This
// controller owns the result.
void KSHEditViewController::setGoods(const Goods *goods) {
    Goods *kept = Model::copyOf(goods, this);
    delete m_goods;
    m_goods = kept;
}

GoodsEditViewModel *KSHEditViewController::goodsEditViewModel() const {
    return qobject_cast<GoodsEditViewModel *>(viewModel());
}

void KSHEditViewController::createViewModel() {
    setViewModel(SceneModel::create<GoodsEditViewModel>(this));
}

void KSHEditViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    const int w = Screen::width();
    auto *titleLabel = new QLabel(QStringLiteral("商品标题"), root);
    titleLabel->setGeometry(20, 10, w - 40, 24);
    m_titleView = textArea(root, QStringLiteral("titleView"), QRect(20, 36, w - 40, 70));
    auto *descriptionLabel = new QLabel(QStringLiteral("商品描述"), root);
    descriptionLabel->setGeometry(20, 116, w - 40, 24);
    m_descriptionView = textArea(root, QStringLiteral("descriptionView"), QRect(20, 142, w - 40, 110));
    m_submitButton = new RLoginButton(QRect(20, 272, w - 40, 44), root);
    m_submitButton->setText(QStringLiteral("保存"));
    connect(m_submitButton, &QPushButton::clicked, this, [this] { submitClick(); });
    // Return never breaks a line here: it moves on, and submits from the description.
    new FormChain(this, {m_titleView, m_descriptionView, m_submitButton});
    // QPlainTextEdit has no signal for gaining focus, so eventFilter watches for it.
    for (QPlainTextEdit *edit : {m_titleView, m_descriptionView})
        edit->installEventFilter(this);

    m_titleView->setPlainText(m_goods ? m_goods->title() : QString());
    m_descriptionView->setPlainText(m_goods ? m_goods->description() : QString());
    GoodsEditViewModel *vm = goodsEditViewModel();
    observe(vm->goodsEditResponse(), &Response::successChanged, this, [this](bool success) {
        if (success)
            succeeded();
    });
    // Releases the lock that submitClick sets; nothing else here does, and without it the button
    // would ignore clicks after the first save.
    unlockWhenSent(m_submitButton, vm->goodsEditRequest());
}

void KSHEditViewController::submitClick() {
    if (m_submitButton->isLock())
        return;
    if (isBlankString(m_titleView->toPlainText())) {
        HUD::msg(QStringLiteral("请输入商品标题！"));
        m_titleView->setFocus();
        return;
    }
    GoodsEditRequest *request = goodsEditViewModel()->goodsEditRequest();
    request->setItemid(m_goods ? m_goods->itemid() : QString());
    request->setTitle(m_titleView->toPlainText());
    const QString description = m_descriptionView->toPlainText();
    // A null text counts as unset, while an empty one is sent: when the user deletes the whole
    // description, "" must reach the server, or the old text would stay there.
    request->setDescription(description.isNull() ? QStringLiteral("") : description);
    // Locked before sending, so that a request finishing at once cannot unlock first and leave the
    // lock behind.
    m_submitButton->setIsLock(true);
    goodsEditViewModel()->SEND_NO_CACHE_ACTION(request);
}

void KSHEditViewController::succeeded() {
    GoodsEditRequest *request = goodsEditViewModel()->goodsEditRequest();
    if (m_goods) {
        // Taken from the request, not the fields, which may have been typed in since it was sent.
        m_goods->setTitle(request->title());
        m_goods->setDescription(request->description());
    }
    editGoodsSuccess(m_goods);
    NavigationController *nav = navigationController();
    // Another screen may lie on top by now, and a pop would remove that one instead.
    if (nav && nav->topViewController() == this)
        nav->popViewControllerAnimated(true);
}

// Posts the controller's own copy, or null if there is none; a listener that wants to keep the
// goods must copy it, as it dies with this controller.
void KSHEditViewController::editGoodsSuccess(Goods *goods) {
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::editGoodsSuccess,
                                                              QVariant::fromValue<QObject *>(goods));
}

void KSHEditViewController::textViewDidBeginEditing(QPlainTextEdit *textView) {
    FieldLift::liftAbove(view(), viewFrame(), textView);
}

bool KSHEditViewController::textViewShouldReturn(QPlainTextEdit *textView) {
    FieldLift::putBack(view(), viewFrame());
    Keyboard::endEditing(textView);
    return true;
}

bool KSHEditViewController::eventFilter(QObject *watched, QEvent *event) {
    auto *edit = qobject_cast<QPlainTextEdit *>(watched);
    // Only watched, never consumed here: the event goes on to the base handler.
    if (edit && (edit == m_titleView || edit == m_descriptionView) && event->type() == QEvent::FocusIn)
        textViewDidBeginEditing(edit);
    return BaseViewController::eventFilter(watched, event);
}
