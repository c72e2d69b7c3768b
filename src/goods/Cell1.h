#pragma once
#include <QPointer>

#include "platform/ui/CollectionCell.h"
#include "widgets/ImagePlayerView.h"

class Cell1Delegate;
class IndexViewModel;

// The home tab's banner carousel: one page per banner of the view model, each showing the
// banner's picture; a tap on a page is handed to the delegate with its index.
class Cell1 : public CollectionCell, public ImagePlayerViewDelegate {
    Q_OBJECT
public:
    explicit Cell1(QWidget *parent = nullptr);

    ImagePlayerView *imagePlay = nullptr;
    QPointer<IndexViewModel> viewModel;
    Cell1Delegate *delegate = nullptr;

    // Makes the cell the carousel's data source and rebuilds its pages.
    void reloadNewData();

    int numberOfItems() override;
    void imagePlayerView(ImagePlayerView *view, ImageView *imageView, int index) override;
    void imagePlayerView(ImagePlayerView *view, int index) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
