/*
 * Declares a picture view whose two short constructors forward to the third, tagging it as
 * layout-made with an empty frame or as code-made with the given one.
 */
#pragma once
#include "widgets/CreatedFrom.h"
#include "widgets/PictureView.h"

// A round picture with a white ring (an avatar).
class RoundImageView : public PictureView {
    Q_OBJECT
public:
    explicit RoundImageView(QWidget *parent = nullptr)
        : RoundImageView(CreatedFrom::InterfaceFile, {}, parent) {}
    RoundImageView(const QRect &frame, QWidget *parent = nullptr)
        : RoundImageView(CreatedFrom::Code, frame, parent) {}
    RoundImageView(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
