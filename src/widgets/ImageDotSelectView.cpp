/*
 * Adds the dashed frame only when created from a layout description, not in code.
 */
#include "widgets/ImageDotSelectView.h"
#include "widgets/DashedFrameView.h"

ImageDotSelectView::ImageDotSelectView(CreatedFrom from, const QRect &frame, QWidget *parent)
    : ImageSelectView(from, frame, parent) {
    if (from == CreatedFrom::InterfaceFile)
        DashedFrameView::addTo(this);
}
