#include "goods/taobao/ALProductCell.h"

#include <QLabel>
#include <QPushButton>

#include "goods/taobao/ALProductCellDelegate.h"
#include "services/Product.h"

ALProductCell::ALProductCell(const QString &reuseIdentifier, QWidget *parent)
    : TableCell(reuseIdentifier, parent) {
    setSelectionStyle(SelectionStyle::None);
    m_views.make(contentView());
    img = m_views.img;
    lbTitle = m_views.lbTitle;
    lbPrice = m_views.lbPrice;
    lbProfit = m_views.lbProfit;
    lbShopName = m_views.lbShopName;
    imgSNBg = m_views.imgSNBg;
    vLine = m_views.vLine;
    btnCollect = m_views.btnCollect;
    btnScreencap = m_views.btnScreencap;
    btnBug = m_views.btnBug;
    m_views.layout(width());
    m_views.awakeFromNib();
    connect(btnCollect, &QPushButton::clicked, this, &ALProductCell::btnCollectClick);
    connect(btnScreencap, &QPushButton::clicked, this, &ALProductCell::btnScreencapClick);
    connect(btnBug, &QPushButton::clicked, this, &ALProductCell::btnBugClick);
}

void ALProductCell::resizeEvent(QResizeEvent *event) {
    TableCell::resizeEvent(event);
    m_views.layout(width());
}

void ALProductCell::prepareForReuse() {
    TableCell::prepareForReuse();
    m_views.clear();
    product = nullptr;
}

void ALProductCell::reload(Product *item) {
    product = item;
    if (!item) {
        m_views.clear();
        setBtnState();
        return;
    }
    const QString profit =
        ALProductViews::commissionUnknown(item->commission())
            ? QStringLiteral("佣金不详")
            : QStringLiteral("佣金率 %1％").arg(ALProductViews::rateText(item->commissionrate()));
    m_views.fill(item, QStringLiteral("¥%1").arg(item->price()), profit);
    setBtnState();
}

void ALProductCell::setBtnState() {
    if (product && product->collected()) {
        btnCollect->setText(QStringLiteral("已收藏"));
        btnCollect->setEnabled(false);
        return;
    }
    btnCollect->setText(QStringLiteral("收藏"));
    btnCollect->setEnabled(!(product && product->isLock()));
}

void ALProductCell::btnCollectClick() {
    if (delegate && product)
        delegate->addCollectProduct(product);
    btnCollect->setEnabled(false);
}

void ALProductCell::btnScreencapClick() {
    if (delegate && product)
        delegate->Screencap(product);
}

void ALProductCell::btnBugClick() {
    if (delegate && product)
        delegate->bugProduct(product);
}
