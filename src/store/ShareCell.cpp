/*
 * Builds one row of the share list at fixed positions measured from the screen width, and refills
 * those same labels from whatever record reload is given.
 */
#include "store/ShareCell.h"

#include <QLabel>

#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "services/Share.h"
#include "widgets/Palette.h"
#include "widgets/PlainLabel.h"

ShareCell::ShareCell(QWidget *parent) : TableViewCell(QStringLiteral("ShareCell"), parent) {
    const int w = Screen::width();
    setContentBackgroundColor(Qt::white);
    imgView = new QLabel(contentView());
    imgView->setGeometry(10, 8, 48, 48);
    imgView->setScaledContents(true);
    titleLabel = PlainLabel::make(contentView(), QRect(68, 10, w - 78, 22), 14, Palette::text);
    sharetimeLabel = PlainLabel::make(contentView(), QRect(68, 36, w - 160, 18), 12, Palette::mutedText);
    // The time label ends at 68 + (w - 160) = w - 92, two pixels short of this one, so the two
    // texts never overlap.
    sharetoLabel = PlainLabel::make(contentView(), QRect(w - 90, 36, 80, 18), 12, Palette::orange);
    sharetoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSeparatorVisible(true);
}

void ShareCell::reload(const Share *share) {
    if (!share)
        return;
    if (share->imgsrc().isEmpty()) {
        // Cancelled first, so that a picture still loading for an earlier record cannot land over
        // the default one.
        ImageLoader::shared()->cancel(imgView);
        imgView->setPixmap(Image::imageNamed("default_avatar.png"));
    } else {
        ImageLoader::shared()->setImage(imgView, share->imgsrc());
    }
    titleLabel->setText(share->title());
    sharetoLabel->setText(share->shareto());
    sharetimeLabel->setText(share->sharetime());
}
