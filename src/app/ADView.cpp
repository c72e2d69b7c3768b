/*
 * Covers the screen with a start picture and, over it, an advert picture. Both file choices depend
 * on the view's height, so awakeFromNib must size the view before adViewLoadImage picks a variant.
 */
#include "app/ADView.h"

#include "platform/image/ImageLoader.h"
#include "platform/system/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "widgets/PictureView.h"

ADView::ADView(QWidget *parent) : QWidget(parent) {
    resize(Screen::size());
    imgBg = new PictureView(rect(), this);
    imgBg->setObjectName("imgBg");
    imgAd = new PictureView(rect(), this);
    imgAd->setObjectName("imgAd");
    imgAd->setContentMode(PictureView::ScaleAspectFill);
}

ADView *ADView::initWithXib() {
    return Nib::load<ADView>(QStringLiteral("ADView"));
}

// The first bound above the height wins: 568 fails 490, passes 570 and gives "starimg_5.png".
QString ADView::startImageName(int height) {
    if (height < 490)
        return QStringLiteral("starimg_4s.png");
    if (height < 570)
        return QStringLiteral("starimg_5.png");
    if (height < 670)
        return QStringLiteral("starimg_6.png");
    if (height < 1105)
        return QStringLiteral("starimg_6p.png");
    return {};
}

// At height 568, "ads/pic.png" becomes "ads/5.png". An address without a slash, or a height from
// 1105 on, comes back unchanged.
QString ADView::variantUrl(const QString &url, int height) {
    const qsizetype slash = url.lastIndexOf('/');
    if (slash < 0 || height >= 1105)
        return url;
    const char *tail = height < 490   ? "/4s.png"
                       : height < 570 ? "/5.png"
                       : height < 670 ? "/6.png"
                                      : "/6p.png";
    return url.left(slash) + QLatin1String(tail);
}

void ADView::awakeFromNib() {
    m_mainBounds = QRect(QPoint(0, 0), Screen::size());
    setGeometry(m_mainBounds);
    imgBg->setGeometry(rect());
    imgAd->setGeometry(rect());
    const QString name = startImageName(height());
    if (!name.isEmpty()) {
        // The background keeps the start picture, so a dead or slow advert address shows it still.
        imgBg->setPixmap(Image::imageNamed(name));
        imgAd->setPixmap(Image::imageNamed(name));
    }
}

void ADView::adViewLoadImage(const QString &url) {
    ImageLoader::shared()->setImage(imgAd, variantUrl(url, height()));
}

// The two seconds count from this call, not from the moment the view appears.
void ADView::remove() {
    Timer::singleShot(2000, this, [this] { removeADView(); });
}

// Runs inside a timer callback bound to this view, so deletion is left to the event loop.
void ADView::removeADView() {
    hide();
    setParent(nullptr);
    deleteLater();
}
