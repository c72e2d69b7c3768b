#pragma once
#include "widgets/PictureView.h"

// A slide of the picture carousel; the carousel tells its slides from other views by this class
// and finds a slide's index from its tag (1000 + index).
class ImageView : public PictureView {
    Q_OBJECT
public:
    using PictureView::PictureView;
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    int m_tag = 0;
};
