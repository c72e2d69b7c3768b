#pragma once
#include "platform/ui/ViewController.h"

#include <QImage>
#include <optional>

class ImagePickerController;
class OverlayKeys;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // A picture was picked; the delegate closes the picker.
    virtual void imagePickerController(ImagePickerController *picker, const QImage &image) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController *picker) = 0;
};

// The photo picker, presented by a screen. The album is a file dialog on the desktop; there is
// no camera. Tests script what the next picker picks (a picture, or a cancel). On show it holds
// the keyboard; Escape cancels.
class ImagePickerController : public ViewController {
    Q_OBJECT
public:
    enum SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

    explicit ImagePickerController(QObject *parent = nullptr);

    static bool isSourceTypeAvailable(SourceType type) { return type != Camera; }
    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    void setDelegate(ImagePickerControllerDelegate *delegate) { m_delegate = delegate; }
    ImagePickerControllerDelegate *delegate() const { return m_delegate; }

    // The next picker to appear picks this picture (a null picture: it is cancelled).
    static void scriptNextPick(const QImage &image);
    static void clearScript();

    void pick(const QImage &image);
    void cancel();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void openFileDialog();

    SourceType m_sourceType = PhotoLibrary;
    bool m_allowsEditing = false;
    ImagePickerControllerDelegate *m_delegate = nullptr;
    bool m_done = false;
    OverlayKeys *m_keys = nullptr;
};
