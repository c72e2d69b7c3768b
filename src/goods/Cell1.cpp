/*
 * Feeds a banner carousel from the view model. reloadNewData() registers the cell as the
 * carousel's delegate and starts a rebuild; the overrides then supply the page count and fill each
 * page, while taps go on to the cell's own delegate.
 */
#include "goods/Cell1.h"

#include "goods/Banner.h"
#include "goods/BannerArray.h"
#include "goods/Cell1Delegate.h"
#include "goods/IndexViewModel.h"
#include "platform/image/ImageLoader.h"
#include "widgets/ImageView.h"

Cell1::Cell1(QWidget *parent) : CollectionCell(QStringLiteral("Cell1"), parent) {
    imagePlay = new ImagePlayerView(contentView());
    // The screen turns the pages only while it is shown.
    imagePlay->setAutoScroll(false);
}

void Cell1::reloadNewData() {
    imagePlay->setImagePlayerViewDelegate(this);
    imagePlay->reloadData();
}

int Cell1::numberOfItems() {
    // The QPointer turns null once the view model is destroyed, so the carousel then counts zero
    // pages.
    if (!viewModel || !viewModel->bannerArray())
        return 0;
    return int(viewModel->bannerArray()->bannerArray().size());
}

void Cell1::imagePlayerView(ImagePlayerView *, ImageView *imageView, int index) {
    if (!viewModel || !viewModel->bannerArray())
        return;
    // value() yields a null pointer for an index out of range, which the checks below turn into an
    // empty image path.
    const Banner *banner = viewModel->bannerArray()->bannerArray().value(index);
    ImageLoader::shared()->setImage(imageView, banner ? banner->imgsrc() : QString());
    // The picture's words are not text: the slide says which advert it is.
    const QString name = banner && !banner->name().isEmpty() ? banner->name() : QString();
    // Without a name the label counts from one: index 0 reads "广告 1".
    imageView->setAccessibleName(name.isEmpty() ? QStringLiteral("广告 %1").arg(index + 1) : name);
}

void Cell1::imagePlayerView(ImagePlayerView *view, int index) {
    if (delegate)
        delegate->didTapImagePlayerWithimagePlayerView(view, index);
}

void Cell1::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    imagePlay->setGeometry(contentView()->rect());
}
