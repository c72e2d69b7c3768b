/*
 * Loads one goods page in a web view and cuts a picture out of it. `rbClick` lays a screenshot and
 * the button bar over the window; the bar then calls back `cancel`, `restart` or `save`, and
 * `save` finishes in `alertView`. The bar is made once and moved on and off the window, while the
 * overlay is made anew for each screenshot. `closeCrop` ends a cut for both cancelling and saving.
 */
#include "goods/taobao/ALGoodsDetailsViewController.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "framework/FeatureContract.h"
#include "goods/taobao/JTBtnView.h"
#include "platform/store/UserDefaults.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewSnapshot.h"
#include "platform/ui/Window.h"
#include "screens/HttpOnlyWebPage.h"
#include "screens/WebViewController.h"
#include "widgets/HUD.h"
#include "widgets/ImageCropOverlay.h"
#include "widgets/TipsView.h"

namespace {
constexpr int kSaveQuestionTag = 2180;

// Item pages keep nothing between loads, as the app's other web pages.
QWebEngineProfile *itemPageProfile() {
    // One profile serves every item page. It belongs to the application object, and the QPointer
    // turns null when that deletes it, so a stale pointer is never handed out.
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::NoCache);
    }
    return profile;
}

Window *detailsWindowOf(QWidget *view) {
    return view ? qobject_cast<Window *>(view->window()) : nullptr;
}
} // namespace

ALGoodsDetailsViewController::ALGoodsDetailsViewController(QObject *parent) : BaseViewController(parent) {}

ALGoodsDetailsViewController::~ALGoodsDetailsViewController() {
    // The overlay and the bar may lie on the window when the screen goes.
    delete m_imageCropper;
    // Both members are QPointers: one that the window has already destroyed reads as null, and
    // deleting null does nothing.
    delete m_jtBtnView;
}

void ALGoodsDetailsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("商品详情"));
    m_webView = new QWebEngineView(view());
    auto *page = new HttpOnlyWebPage(itemPageProfile(), m_webView);
    m_webView->setPage(page);
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);
    connect(page, &HttpOnlyWebPage::mainFrameLoadEnded, this, &ALGoodsDetailsViewController::loadEnded);

    m_rb = new BarButtonItem(QStringLiteral("截图"), this);
    connect(m_rb, &BarButtonItem::triggered, this, &ALGoodsDetailsViewController::rbClick);
    navigationItem()->setRightBarButtonItem(m_rb);

    m_jtBtnView = JTBtnView::initWithXib();
    m_jtBtnView->setDelegate(this);
    // The bar is placed in window coordinates, since the window becomes its parent in `rbClick`.
    // On a screen 800 high it covers 756 to 800.
    m_jtBtnView->setGeometry(0, Screen::height() - 44, Screen::width(), 44);
    m_jtBtnView->hide();
    // `setUrl` only stores the address, so it has to be set before the view loads; a later change
    // needs a call of `showUrl`.
    showUrl(m_url);
}

void ALGoodsDetailsViewController::showUrl(const QString &address) {
    m_loadedAddress = WebViewController::pageAddress(address);
    const QUrl page(m_loadedAddress);
    // Only web pages load; anything else is not opened, and the title says so as the web page
    // screen's does.
    if (!WebViewController::isWebAddress(page)) {
        navigationItem()->setTitle(QStringLiteral("加载失败"));
        emit loadEnded(false);
        return;
    }
    // Puts the normal title back after an earlier address was refused.
    navigationItem()->setTitle(title());
    m_webView->load(page);
}

void ALGoodsDetailsViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    TipsView::showInWindow(detailsWindowOf(view()), DefaultsKeys::screenTips,
                           QStringLiteral("screen_tips.png"));
}

QRectF ALGoodsDetailsViewController::centredRegion() {
    // A view of 390 × 700 gives x = 195 − 75 = 120 and y = 350 − 75 = 275.
    return QRectF(view()->width() / 2.0 - kRegionSide / 2.0, view()->height() / 2.0 - kRegionSide / 2.0,
                  kRegionSide, kRegionSide);
}

void ALGoodsDetailsViewController::rbClick() {
    Window *window = detailsWindowOf(view());
    if (!window)
        return;
    // A new screenshot replaces the one being cut.
    delete m_imageCropper;
    m_imageCropper = new ImageCropOverlay(QRect(QPoint(0, 0), Screen::size()));
    // The picture is taken before the overlay and the bar are added. Its place is the view's
    // rectangle mapped to the window, because the overlay starts at the window's origin while the
    // view may not.
    const QImage shot = ViewSnapshot::imageOfView(view());
    const QRect place(view()->mapTo(window, QPoint(0, 0)), view()->size());
    m_imageCropper->setImage(shot, place);
    m_imageCropper->setCropRegion(centredRegion());
    window->addSubview(m_imageCropper);
    // The bar joins after the overlay and is raised, so that it lies on top and its buttons can be
    // pressed. It was hidden at load or by the last `closeCrop`, hence the explicit show.
    window->addSubview(m_jtBtnView);
    m_imageCropper->show();
    m_jtBtnView->show();
    m_jtBtnView->raise();
}

void ALGoodsDetailsViewController::closeCrop() {
    if (m_imageCropper) {
        // Called from the bar or the alert, never from inside the overlay.
        delete m_imageCropper;
    }
    // The bar is kept for the next screenshot, so it is detached and not deleted. Without a parent
    // it is not destroyed along with the window; the destructor deletes it.
    if (m_jtBtnView) {
        m_jtBtnView->hide();
        m_jtBtnView->setParent(nullptr);
    }
}

void ALGoodsDetailsViewController::cancel() {
    closeCrop();
}

void ALGoodsDetailsViewController::restart() {
    if (m_imageCropper)
        m_imageCropper->layoutWithRegion(centredRegion());
}

void ALGoodsDetailsViewController::save() {
    auto *alert = new AlertView(QString(), QStringLiteral("保存图片到相册吗？"), this, QStringLiteral("取消"),
                                {QStringLiteral("确定")});
    // The tag lets `alertView` tell this question from the alerts that the base class answers.
    alert->setTag(kSaveQuestionTag);
    alert->show();
}

void ALGoodsDetailsViewController::alertView(AlertView *alertView, int buttonIndex) {
    if (alertView->tag() != kSaveQuestionTag) {
        BaseViewController::alertView(alertView, buttonIndex);
        return;
    }
    // Button 1 is "确定", the one after the cancel button. The overlay is checked again because it
    // can be gone by the time the answer comes.
    if (buttonIndex != 1 || !m_imageCropper)
        return;
    // A failed write keeps the cut on screen, so the user can try again.
    if (PhotoAlbum::saveImage(m_imageCropper->croppedImage()).isEmpty()) {
        HUD::msg(QStringLiteral("保存失败"));
        return;
    }
    closeCrop();
}
