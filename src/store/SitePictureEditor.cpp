/*
 * Runs a picture change from the action sheet to the redrawn store. A sheet choice opens the photo
 * picker, whose image goes to a crop screen and from there to the view model as an upload; a
 * built-in cover arrives instead as a notification and is sent as an edit. Both ways end when the
 * view model reports a new address, which posts the success, schedules the redraw and closes the
 * screen that was opened. m_isAvatar, set at the sheet, decides the crop shape and the upload in
 * the later steps.
 */
#include "store/SitePictureEditor.h"

#include "framework/BaseViewController.h"
#include "framework/FeatureContract.h"
#include "framework/UserInfo.h"
#include "platform/Observe.h"
#include "platform/VariantValue.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/Timer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StoryboardSegue.h"
#include "store/BgActionView.h"
#include "store/BgEditViewController.h"
#include "store/SetActionView.h"
#include "store/SiteEditViewModel.h"
#include "store/SitePictureUpload.h"
#include "widgets/ActionView.h"
#include "widgets/RButton.h"
#include "widgets/RButton1.h"

// The screen is also the QObject parent, so the editor is destroyed with it. The view model is
// only pointed to and has to stay alive as long as the editor uses it.
SitePictureEditor::SitePictureEditor(BaseViewController *screen, SiteEditViewModel *viewModel,
                                     Display displayAvatar, Display displayBg)
    : QObject(screen), m_screen(screen), m_viewModel(viewModel), m_displayAvatar(std::move(displayAvatar)),
      m_displayBg(std::move(displayBg)) {
    NotificationCenter::defaultCenter()->addObserver(
        this, Notifications::selectUrlSuccess,
        [this](const Notification &n) { selectUrlSuccess(n.object.toString()); });
    // An empty address is dropped here; otherwise it would post a success and close the crop
    // screen with no picture to show.
    observe(m_viewModel, &SiteEditViewModel::avatarChanged, this, [this](const QString &url) {
        if (!url.isEmpty())
            avatarChanged(url);
    });
    observe(m_viewModel, &SiteEditViewModel::bgurlChanged, this, [this](const QString &url) {
        if (!url.isEmpty())
            bgChanged(url);
    });
}

void SitePictureEditor::avatarClick() {
    SetActionView *content = SetActionView::instanceSetActionView();
    content->b1->setText(QStringLiteral("从相册选择"));
    content->b2->setText(QStringLiteral("拍            照"));
    m_sheet = new ActionView(content);
    observe(m_sheet.data(), &ActionView::clickIndexChanged, this, [this](const QVariant &index) {
        // Only a positive index is a choice. m_isAvatar is set before choose, which reads it, and
        // keeps its value for the crop step that follows later.
        if (integerValue(index) > 0) {
            m_isAvatar = true;
            choose(int(integerValue(index)));
        }
    });
    m_sheet->show();
}

void SitePictureEditor::bgClick() {
    BgActionView *content = BgActionView::instanceBgActionView();
    m_sheet = new ActionView(content);
    observe(m_sheet.data(), &ActionView::clickIndexChanged, this, [this](const QVariant &index) {
        if (integerValue(index) > 0) {
            m_isAvatar = false;
            choose(int(integerValue(index)));
        }
    });
    m_sheet->show();
}

void SitePictureEditor::choose(int index) {
    if (index == 1) {
        openPicker(ImagePickerController::PhotoLibrary);
    } else if (index == 2) {
        // Without a camera the choice has no effect: no picker opens and no message appears.
        if (ImagePickerController::isSourceTypeAvailable(ImagePickerController::Camera))
            openPicker(ImagePickerController::Camera);
    } else if (index == 3 && !m_isAvatar) {
        // The covers are offered for the background only. The segue comes back through
        // prepareForSegue, where the new picker is recorded.
        m_screen->performSegueWithIdentifier(QStringLiteral("BgEditViewController"),
                                             static_cast<QObject *>(m_screen));
    }
}

void SitePictureEditor::prepareForSegue(StoryboardSegue *segue) {
    // Segues to other screens fail the cast and are left as they are. Both the opener and m_picker
    // are needed later, when selectUrlSuccess decides whether a chosen cover belongs here.
    if (auto *picker = qobject_cast<BgEditViewController *>(segue->destinationViewController())) {
        picker->setOpener(m_screen);
        m_picker = picker;
    }
}

void SitePictureEditor::openPicker(ImagePickerController::SourceType type) {
    auto *picker = new ImagePickerController;
    picker->setSourceType(type);
    picker->setDelegate(this);
    m_screen->presentViewController(picker, true);
}

void SitePictureEditor::imagePickerController(ImagePickerController *picker, const QImage &image) {
    picker->dismissViewControllerAnimated(true);
    // The avatar is cropped square, the background about 1.9 times as wide as high. The leading ::
    // is needed because the delegate method of the same name hides the class inside this one.
    auto *crop = new ::ImageCropViewController(image, m_isAvatar ? SitePictureUpload::AvatarRatio
                                                                 : double(SitePictureUpload::BgRatio));
    crop->setDelegate(this);
    m_crop = crop;
    if (NavigationController *nav = m_screen->navigationController())
        nav->pushViewController(crop, false);
}

void SitePictureEditor::imagePickerControllerDidCancel(ImagePickerController *picker) {
    picker->dismissViewControllerAnimated(true);
}

void SitePictureEditor::ImageCropViewController(::ImageCropViewController *, const QImage &image) {
    // Nothing cut out: nothing to upload. The crop screen stays until an upload succeeds.
    if (m_isAvatar)
        m_viewModel->uploadAvatar(image);
    else
        m_viewModel->uploadBg(image);
}

void SitePictureEditor::ImageCropViewControllerDidCancel(::ImageCropViewController *controller) {
    // Pops only while the crop screen is on top, since a pop at another moment would take away a
    // different screen.
    if (NavigationController *nav = m_screen->navigationController();
        nav && nav->topViewController() == controller)
        nav->popViewControllerAnimated(true);
}

void SitePictureEditor::selectUrlSuccess(const QString &url) {
    BgEditViewController *from = BgEditViewController::announcing();
    // The null check has to come first: with no picker recorded, a null announcer would equal
    // m_picker and then be dereferenced for its opener.
    if (!from || from != m_picker || from->opener() != m_screen)
        return;
    m_viewModel->editBg(url);
}

void SitePictureEditor::avatarChanged(const QString &url) {
    // The delayed call carries its own copy of the callback and the address, so it reads nothing
    // from the editor when it runs.
    Display display = m_displayAvatar;
    Timer::singleShot(1000, m_screen, [display, url] {
        if (display)
            display(url);
    });
    editSiteSuccess(UserInfo::sharedInstance());
    close(m_crop);
    m_crop = nullptr;
}

void SitePictureEditor::bgChanged(const QString &url) {
    Display display = m_displayBg;
    Timer::singleShot(1000, m_screen, [display, url] {
        if (display)
            display(url);
    });
    editSiteSuccess(UserInfo::sharedInstance());
    // A crop screen still held means the address is taken as the result of an upload, and the
    // picker is left alone. Clearing m_crop after each success lets a later cover choice reach the
    // second branch.
    if (m_crop) {
        close(m_crop);
        m_crop = nullptr;
    } else if (m_picker) {
        close(m_picker);
        m_picker = nullptr;
    }
}

void SitePictureEditor::editSiteSuccess(QObject *userInfo) {
    // The record travels as a QObject pointer inside the variant, so receivers have to read that
    // type and cast it themselves.
    NotificationCenter::defaultCenter()->postNotificationName(Notifications::editSiteSuccess,
                                                              QVariant::fromValue(userInfo));
}

void SitePictureEditor::close(ViewController *pushed) {
    NavigationController *nav = m_screen->navigationController();
    if (!pushed || !nav)
        return;
    // A screen no longer in the stack needs no closing. On top it is popped with animation; deeper
    // down it is cut out without one, so a stack of A, crop, B becomes A, B and the user stays on
    // B.
    QList<ViewController *> stack = nav->viewControllers();
    if (!stack.contains(pushed))
        return;
    if (nav->topViewController() == pushed) {
        nav->popViewControllerAnimated(true);
        return;
    }
    stack.removeAll(pushed);
    nav->setViewControllers(stack, false);
}
