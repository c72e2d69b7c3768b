/*
 * Turns a photo into a cropped one: the constructor stores the output of fixOrientation,
 * viewDidLoad shows that picture in a crop view, and done cuts the same picture. Because display
 * and cut share m_image, the area the crop view reports in image coordinates fits the pixels being
 * cut.
 */
#include "widgets/ImageCropViewController.h"

#include "platform/image/ImageOps.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "widgets/ImageCropView.h"
#include "widgets/Looks.h"

ImageCropViewController::ImageCropViewController(const QImage &image, ImageOrientation orientation,
                                                 QObject *parent)
    : ViewController(parent), m_image(ImageOps::fixOrientation(image, orientation)) {}

ImageCropViewController::ImageCropViewController(const QImage &image, double imageRatio,
                                                 ImageOrientation orientation, QObject *parent)
    : ImageCropViewController(image, orientation, parent) {
    // A delegating constructor can't initialise members itself, so the ratio is set here, before
    // viewDidLoad reads it.
    m_imageRatio = float(imageRatio);
}

QWidget *ImageCropViewController::loadView() {
    auto *root = new QWidget;
    Looks::fill(root, Qt::white);
    // viewDidLoad sizes the crop view from this root, so the size has to be set here.
    root->resize(Screen::size());
    return root;
}

void ImageCropViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto *cancelItem = new BarButtonItem(QStringLiteral("取消"), this);
    connect(cancelItem, &BarButtonItem::triggered, this, &ImageCropViewController::cancel);
    auto *doneItem = new BarButtonItem(QStringLiteral("完成"), this);
    connect(doneItem, &BarButtonItem::triggered, this, &ImageCropViewController::done);
    navigationItem()->setLeftBarButtonItem(cancelItem);
    navigationItem()->setRightBarButtonItem(doneItem);

    QWidget *root = view();
    m_cropView = new ImageCropView(QRect(0, 0, root->width(), root->height() - NavigationBar::Height),
                                   m_imageRatio, root);
    m_cropView->setImage(m_image);
}

void ImageCropViewController::done() {
    if (!m_delegate)
        return;
    // Stays null when the photo is null or the view was never loaded; the delegate is still told.
    // toRect rounds to whole pixels, so a left edge of 10.6 becomes 11.
    QImage result;
    if (!m_image.isNull() && m_cropView)
        result = ImageOps::crop(m_image, m_cropView->cropAreaInImage().toRect());
    m_delegate->ImageCropViewController(this, result);
}

void ImageCropViewController::cancel() {
    if (m_delegate)
        m_delegate->ImageCropViewControllerDidCancel(this);
}
