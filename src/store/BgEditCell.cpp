/*
 * Shows one cover filling the cell, with a small mark over it that depends on comparing the
 * cover's address with the background in the shared user record.
 */
#include "store/BgEditCell.h"

#include "framework/UserInfo.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "widgets/PictureView.h"

BgEditCell::BgEditCell(QWidget *parent) : CollectionCell(QStringLiteral("BgEditCell"), parent) {
    img = new PictureView(contentView());
    img->setContentMode(PictureView::ScaleAspectFill);
    imgSel = new PictureView(contentView());
    imgSel->setContentMode(PictureView::ScaleAspectFit);
    imgSel->setPixmap(Image::imageNamed(QStringLiteral("bg_selected.png")));
    imgSel->hide();
}

void BgEditCell::reloadData(const QString &url) {
    UserInfo *user = UserInfo::sharedInstance();
    const QString current = user && user->site() ? user->site()->bgurl() : QString();
    // With no user or site the current address is empty, so the empty check keeps a cell without
    // an address from being marked.
    imgSel->setVisible(!url.isEmpty() && url == current);
    ImageLoader::shared()->setImage(img, url);
}

void BgEditCell::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    img->setGeometry(contentView()->rect());
    // 20 square, 4 in from the right and bottom edges.
    imgSel->setGeometry(width() - 24, height() - 24, 20, 20);
}
