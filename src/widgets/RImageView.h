/*
 * Declares a PictureView whose ring depends on how it was made.
 */
#pragma once
#include "widgets/CreatedFrom.h"
#include "widgets/PictureView.h"

// A round picture with a thick orange ring.
class RImageView : public PictureView {
    Q_OBJECT
public:
    // Passes an empty frame, so the geometry is left alone.
    explicit RImageView(QWidget *parent = nullptr) : RImageView(CreatedFrom::InterfaceFile, {}, parent) {}
    RImageView(const QRect &frame, QWidget *parent = nullptr)
        : RImageView(CreatedFrom::Code, frame, parent) {}
    RImageView(CreatedFrom from, const QRect &frame, QWidget *parent = nullptr);
};
