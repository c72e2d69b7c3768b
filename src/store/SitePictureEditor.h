#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/ui/ImagePickerController.h"
#include "widgets/ImageCropViewController.h"

#include "widgets/ActionView.h"
class BaseViewController;
class SiteEditViewModel;
class StoryboardSegue;
class ViewController;

// The store's picture changes as every screen that offers them does them: the avatar and
// background sheets, the photo picker, the crop screen, the upload, and the covers picker.
// A success redraws the picture a second later, patches the user record, posts
// "editSiteSuccess" and closes only the crop screen or picker this screen opened itself.
// A cover chosen in a picker that another screen opened is not this screen's business.
class SitePictureEditor : public QObject,
                          public ImagePickerControllerDelegate,
                          public ImageCropViewControllerDelegate {
    Q_OBJECT
public:
    using Display = std::function<void(const QString &url)>;

    SitePictureEditor(BaseViewController *screen, SiteEditViewModel *viewModel, Display displayAvatar,
                      Display displayBg);

    bool isAvatar() const { return m_isAvatar; }
    ActionView *sheet() const { return m_sheet; }
    ::ImageCropViewController *cropScreen() const { return m_crop; }
    ViewController *picker() const { return m_picker; }

    // The avatar sheet ("从相册选择", "拍            照") and the background sheet.
    void avatarClick();
    void bgClick();
    // A sheet's choice: 1 the album, 2 the camera (when there is one), 3 the covers (background).
    void choose(int index);
    // The screen passes its segues on, so that the covers picker knows its opener.
    void prepareForSegue(StoryboardSegue *segue);

    void imagePickerController(ImagePickerController *picker, const QImage &image) override;
    void imagePickerControllerDidCancel(ImagePickerController *picker) override;
    void ImageCropViewController(::ImageCropViewController *controller, const QImage &image) override;
    void ImageCropViewControllerDidCancel(::ImageCropViewController *controller) override;

private:
    void openPicker(ImagePickerController::SourceType type);
    void selectUrlSuccess(const QString &url);
    void avatarChanged(const QString &url);
    void bgChanged(const QString &url);
    void editSiteSuccess(QObject *userInfo);
    // Takes the screen off this screen's stack, wherever it is in it.
    void close(ViewController *pushed);

    BaseViewController *m_screen;
    SiteEditViewModel *m_viewModel;
    Display m_displayAvatar;
    Display m_displayBg;
    bool m_isAvatar = false;
    QPointer<ActionView> m_sheet;
    QPointer<::ImageCropViewController> m_crop;
    QPointer<ViewController> m_picker;
};
