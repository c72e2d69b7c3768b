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
    return imageurl + QStringLiteral("+0000");
}

QImage HuodongCell::greyed(const QImage &image) {
    static const std::array<float, 20> matrix{0.2f, 0.5f, 0.1f, 0, 40.8f, 0.2f, 0.5f, 0.1f, 0, 40.8f,
                                              0.2f, 0.5f, 0.1f, 0, 40.8f, 0,    0,    0,    1, 0};
    return ImageUtil::imageWithImage(image, matrix);
}

void HuodongCell::reload(const Huodong *huodong) {
    ImageLoader *loader = ImageLoader::shared();
    const QString url = huodong ? huodong->imageurl() : QString();
    m_imageurl = url;
    m_shownKey.clear();
    m_running = huodong && isRunning(huodong->status());
    m_imgOver->setVisible(!m_running);
    m_lbProfit->setText(QStringLiteral("佣金 ") + (huodong ? huodong->commrate() : QString()));
    m_lbTitle->setText(huodong ? huodong->title() : QString());
    // Whatever greyed copy is on its way belongs to the activity shown before.
    loader->cancelDerived(this);
    if (url.isEmpty()) {
        loader->setImage(m_imgBig, QString());
        return;
    }
    const QString grey = greyedKey(url);
    // The pictures come scaled to the tile from the loader's pool: the wide originals are not
    // scaled on the main thread when the tile paints.
    if (!m_running && (loader->diskImageExists(grey) || !loader->imageFromMemory(grey).isNull())) {
        m_shownKey = grey;
        loader->setFittedImage(m_imgBig, grey);
        return;
    }
    m_shownKey = url;
    loader->setFittedImage(m_imgBig, url);
    loader->loadDerivedImage(url, grey, &HuodongCell::greyed, this,
                             [this, url, grey](const QImage &, const QImage &derived) {
                                 // Only while this cell still shows the activity it was made for.
                                 if (derived.isNull() || m_running || m_imageurl != url)
                                     return;
                                 m_shownKey = grey;
                                 ImageLoader::shared()->setFittedImage(m_imgBig, grey, true);
                             });
}

void HuodongCell::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const QSize picture = m_imgBig->size();
    m_imgBig->setGeometry(0, 0, w, h);
    if (!m_shownKey.isEmpty() && m_imgBig->size() != picture)
        ImageLoader::shared()->setFittedImage(m_imgBig, m_shownKey, true);
    m_imgBlack->setGeometry(0, h - kBandHeight, w, kBandHeight);
    m_lbTitle->setGeometry(10, h - kBandHeight, w * 2 / 3 - 10, kBandHeight);
    m_lbProfit->setGeometry(w * 2 / 3, h - kBandHeight, w / 3 - 10, kBandHeight);
    m_imgOver->setGeometry(w - kOverSize - 10, 10, kOverSize, kOverSize);
}
