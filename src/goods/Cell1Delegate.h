#pragma once

class ImagePlayerView;

// The owner of the home carousel: told which banner was tapped.
class Cell1Delegate {
public:
    virtual ~Cell1Delegate() = default;
    virtual void didTapImagePlayerWithimagePlayerView(ImagePlayerView *imagePlayerView,
                                                      int didTapAtIndex) = 0;
};
