/*
 * Offers a choose and a cancel button and turns the outcome into one answer. A file from the
 * dialog or a scripted picture goes to pick, and the buttons, Escape or a scripted null go to
 * cancel; m_done lets only the first answer count. The key holder is made when the view loads,
 * held when it appears and released when it disappears.
 */
#include "platform/ui/ImagePickerController.h"

#include "platform/ui/OverlayAccessible.h"
#include "platform/ui/OverlayKeys.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// Three states: empty means no script, a null image means cancel, and any other image is the pick.
std::optional<QImage> &script() {
    static std::optional<QImage> next;
    return next;
}
} // namespace

ImagePickerController::ImagePickerController(QObject *parent) : ViewController(parent) {
    setTitle("照片");
}

void ImagePickerController::scriptNextPick(const QImage &image) {
    script() = image;
}

void ImagePickerController::clearScript() {
    script().reset();
}

void ImagePickerController::viewDidLoad() {
    ViewController::viewDidLoad();
    QWidget *v = view();
    v->setStyleSheet("background: white;");
    auto *layout = new QVBoxLayout(v);
    // The source type is read once, here: setting it after the view has loaded changes neither the
    // text nor whether the choose button is enabled.
    auto *label = new QLabel(m_sourceType == Camera ? "相机不可用" : "从相册选择一张照片", v);
    label->setAlignment(Qt::AlignCenter);
    auto *choose = new QPushButton("选择照片…", v);
    auto *cancelButton = new QPushButton("取消", v);
    choose->setEnabled(isSourceTypeAvailable(m_sourceType));
    layout->addStretch();
    layout->addWidget(label);
    layout->addWidget(choose);
    layout->addWidget(cancelButton);
    layout->addStretch();
    connect(choose, &QPushButton::clicked, this, &ImagePickerController::openFileDialog);
    connect(cancelButton, &QPushButton::clicked, this, &ImagePickerController::cancel);
    OverlayAccessible::expose(v, QAccessible::Dialog, title());
    m_keys = new OverlayKeys(v, [this] { cancel(); });
    m_keys->leaveCoveringToPresentation();
}

void ImagePickerController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Once answered, a picker that appears again does not take the keyboard back. m_keys is used
    // unchecked, so viewDidLoad must have run.
    if (!m_done) {
        m_keys->hold();
        OverlayAccessible::announce(view());
    }
    if (!script())
        return;
    // Copied and cleared before the answer is queued, so a script serves one picker and the next
    // to appear starts without it.
    const QImage image = *script();
    script().reset();
    // Answered after the presentation has finished, as a person would.
    QMetaObject::invokeMethod(
        this, [this, image] { image.isNull() ? cancel() : pick(image); }, Qt::QueuedConnection);
}

void ImagePickerController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    // Let go once the screen under it shows again, so that the focus can go back there.
    if (m_keys)
        m_keys->release();
}

void ImagePickerController::openFileDialog() {
    auto *dialog = new QFileDialog(view()->window(), "选择照片",
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   "图片 (*.png *.jpg *.jpeg *.bmp *.gif)");
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // An unreadable file gives a null image and is ignored, leaving the picker open for another
    // try. Closing the dialog without a file does not cancel the picker either.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        const QImage image(path);
        if (!image.isNull())
            pick(image);
    });
    dialog->open();
}

void ImagePickerController::pick(const QImage &image) {
    if (m_done)
        return;
    m_done = true;
    if (m_delegate)
        m_delegate->imagePickerController(this, image);
}

void ImagePickerController::cancel() {
    if (m_done)
        return;
    // Set before the delegate is called, so a call back into pick or cancel from there does
    // nothing.
    m_done = true;
    if (m_delegate)
        m_delegate->imagePickerControllerDidCancel(this);
    else
        dismissViewControllerAnimated(true);
}
