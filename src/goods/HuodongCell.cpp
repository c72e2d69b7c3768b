/*
 * Draws one activity as a picture filling the tile, with a dark band along the bottom for title
 * and commission and a mark in the top right corner once it is over. reload() takes the activity's
 * values into m_imageurl and m_running, and showPicture() asks the image loader for the plain or
 * the grey picture from those two. resizeEvent() lays everything out and asks for the picture
 * again when its size has changed.
 */
#include "goods/HuodongCell.h"

#include <QLabel>

#include "framework/util/ImageUtil.h"
#include "platform/VariantValue.h"
#include "platform/image/ImageLoader.h"
#include "platform/ui/Image.h"
#include "services/Huodong.h"

namespace {
constexpr int kBandHeight = 40;
constexpr int kOverSize = 64;
const QString kGreyedKeyEnding = QStringLiteral("+0000");

QLabel *bandLabel(QWidget *parent, int pixelSize, Qt::Alignment alignment) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}
} // namespace

HuodongCell::HuodongCell(QWidget *parent) : CollectionCell(QStringLiteral("HUODONGCELL"), parent) {
    m_imgBig = new QLabel(contentView());
    m_imgBig->setScaledContents(true);
    m_imgBig->setStyleSheet(QStringLiteral("background: rgb(230,230,230);"));
    m_imgBlack = new QLabel(contentView());
    m_imgBlack->setScaledContents(true);
    m_imgBlack->setPixmap(Image::imageNamed(QStringLiteral("huodong_black.svg")));
    m_lbTitle = bandLabel(contentView(), 14, Qt::AlignLeft);
    m_lbProfit = bandLabel(contentView(), 13, Qt::AlignRight);
    m_imgOver = new QLabel(contentView());
    m_imgOver->setScaledContents(true);
    m_imgOver->setPixmap(Image::imageNamed(QStringLiteral("huodong_over.svg")));
    m_imgOver->hide();
}

bool HuodongCell::isRunning(const QString &status) {
    return !status.isNull() && integerValue(status) == 1;
}

QString HuodongCell::greyedKey(const QString &imageurl) {
    return imageurl + kGreyedKeyEnding;
}

QImage HuodongCell::greyed(const QImage &image) {
    // Four rows of five factors: each row makes one output channel from R, G, B, alpha and a
    // constant. White gives 0.8 * 255 + 40.8 = 244.8 and black gives 40.8, so the grey copy looks
    // washed out and never reaches black.
    static const std::array<float, 20> matrix{0.2f, 0.5f, 0.1f, 0, 40.8f, 0.2f, 0.5f, 0.1f, 0, 40.8f,
                                              0.2f, 0.5f, 0.1f, 0, 40.8f, 0,    0,    0,    1, 0};
    return ImageUtil::imageWithImage(image, matrix);
}

// Without an activity the tile counts as over: empty address and title, the bare commission prefix
// and the mark showing. m_imageurl and m_running must be set before showPicture(), which reads
// both.
void HuodongCell::reload(const Huodong *huodong) {
    m_imageurl = huodong ? huodong->imageurl() : QString();
    m_running = huodong && isRunning(huodong->status());
    m_imgOver->setVisible(!m_running);
    m_lbProfit->setText(QStringLiteral("佣金 ") + (huodong ? huodong->commrate() : QString()));
    m_lbTitle->setText(huodong ? huodong->title() : QString());
    showPicture(false);
}

void HuodongCell::showPicture(bool keepShown) {
    // Scaled to the tile, and greyed with it, in the loader's pool: the wide originals are
    // neither greyed nor scaled on the main thread.
    static const ImageLoader::Look grey{kGreyedKeyEnding, &HuodongCell::greyed};
    ImageLoader::shared()->setFittedImage(m_imgBig, m_imageurl, keepShown,
                                          m_running ? ImageLoader::Look{} : grey);
}

void HuodongCell::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The old size is read before setGeometry() changes it, so that a layout pass that leaves the
    // size alone does not ask the loader again.
    const QSize picture = m_imgBig->size();
    m_imgBig->setGeometry(0, 0, w, h);
    if (!m_imageurl.isEmpty() && m_imgBig->size() != picture)
        showPicture(true);
    m_imgBlack->setGeometry(0, h - kBandHeight, w, kBandHeight);
    // At a width of 320 the title runs from 10 to 213, and the commission starts at 213 and is 96
    // wide.
    m_lbTitle->setGeometry(10, h - kBandHeight, w * 2 / 3 - 10, kBandHeight);
    m_lbProfit->setGeometry(w * 2 / 3, h - kBandHeight, w / 3 - 10, kBandHeight);
    m_imgOver->setGeometry(w - kOverSize - 10, 10, kOverSize, kOverSize);
}
