#pragma once
#include "widgets/ImageSelectView.h"

// A selectable picture in a dashed frame.
class ImageDotSelectView : public ImageSelectView {
    Q_OBJECT
public:
    // Placed by a layout description: with the app look.
    explicit ImageDotSelectView(QWidget *parent = nullptr)
        : ImageDotSelectView(CreatedFrom::InterfaceFile, {}, parent) {}
    // Made in code with a frame.
    ImageDotSelectView(const QRect &frame, QWidget *parent = nullptr)
        : ImageDotSelectView(CreatedFrom::Code, frame, parent) {}
    ImageDotSelectView(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
