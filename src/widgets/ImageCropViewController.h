#pragma once
#include <QImage>
#include <optional>

#include "platform/image/ImageOrientation.h"
#include "platform/ui/ViewController.h"

class ImageCropView;
class ImageCropViewController;

// What the crop screen tells the screen that opened it; both optional.
class ImageCropViewControllerDelegate {
public:
    virtual ~ImageCropViewControllerDelegate() = default;
    // Done: the cut-out picture, or a null picture when there was nothing to cut.
    virtual void ImageCropViewController(::ImageCropViewController *controller, const QImage &image) {}
    virtual void ImageCropViewControllerDidCancel(::ImageCropViewController *controller) {}
};

// Shows a picked photo with a crop frame (of a fixed width-to-height ratio when one is given).
// Done hands the cut-out to the delegate, Cancel tells it; the screen never closes itself.
class ImageCropViewController : public ViewController {
    Q_OBJECT
public:
    explicit ImageCropViewController(const QImage &image, ImageOrientation orientation = ImageOrientation::Up,
                                     QObject *parent = nullptr);
    ImageCropViewController(const QImage &image, double imageRatio,
                            ImageOrientation orientation = ImageOrientation::Up, QObject *parent = nullptr);

    QImage image() const { return m_image; }
    std::optional<float> imageRatio() const { return m_imageRatio; }
    ImageCropView *cropView() const { return m_cropView; }
    ImageCropViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(ImageCropViewControllerDelegate *delegate) { m_delegate = delegate; }

    void done();
    void cancel();

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    QImage m_image;
    std::optional<float> m_imageRatio;
    ImageCropView *m_cropView = nullptr;
    ImageCropViewControllerDelegate *m_delegate = nullptr;
};
