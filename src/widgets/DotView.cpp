/*
 * Adds the dashed frame only to a view placed by a layout description; one made in code gets none.
 */
#include "widgets/DotView.h"
#include "widgets/DashedFrameView.h"

DotView::DotView(CreatedFrom from, const QRect &frame, QWidget *parent) : LookView(from, frame, parent) {
    if (from != CreatedFrom::InterfaceFile)
        return;
    look().cornerRadius = 0;
    DashedFrameView::addTo(this);
}
