/*
 * Draws the orange search header and runs its merchant drop-down. `selectClicked` turns the
 * merchants of `m_advarrayArray` into entries and opens a `Pickfold`, whose delegate calls bring
 * back the key or clear the open list. A choice by the user goes through `setSelectKey`, while
 * `showMerchant` writes the field itself so that restoring a query starts no search.
 */
#include "goods/ProductSearchHeadView.h"

#include <QIcon>
#include <QPainter>
#include <QPushButton>

#include "platform/store/ObjectCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "widgets/DropButton.h"
#include "widgets/NavSearchBar.h"
#include "widgets/Palette.h"
#include "widgets/Pickfold.h"
#include "widgets/SelectItem.h"

ProductSearchHeadView::ProductSearchHeadView(QWidget *parent) : QWidget(parent) {
    resize(320, kHeight);
    m_cancel2 = new QPushButton(this);
    m_cancel2->setObjectName("cancel2");
    m_cancel2->setFlat(true);
    m_cancel2->setAccessibleName(QStringLiteral("返回"));
    m_cancel2->setIcon(QIcon(Image::pathFor("search_back.svg")));
    m_cancel2->setIconSize({22, 22});
    m_cancel2->setStyleSheet("QPushButton { border: none; background: transparent; }");

    m_b2 = new DropButton(this);
    m_b2->setObjectName("b2");
    m_b2->setProperty("tag", kMerchantTag);
    connect(m_b2, &QAbstractButton::clicked, this, [this] { selectClicked(m_b2); });

    m_sb = NavSearchBar::initWithXib();
    m_sb->setParent(this);

    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName("cancel");
    QFont font = m_cancel->font();
    font.setPixelSize(14);
    m_cancel->setFont(font);
    m_cancel->setStyleSheet("QPushButton { border: none; background: transparent; color: white; }");
}

ProductSearchHeadView *ProductSearchHeadView::instanceProductSearchHeadView(QWidget *parent) {
    auto *view = Nib::load<ProductSearchHeadView>(QStringLiteral("ProductSearchHeadView"));
    // A failed load gives null, which is returned as it is, so the parent is set just when there
    // is a view.
    if (view && parent)
        view->setParent(parent);
    return view;
}

void ProductSearchHeadView::awakeFromNib() {
    whiten();
}

void ProductSearchHeadView::whiten() {
    m_b2->label()->setStyleSheet("color: white; background: transparent;");
}

void ProductSearchHeadView::setTitle() {
    m_b2->setTitle(QStringLiteral("全部商家"), 12);
    m_b2->imageView()->setPixmap(Image::imageNamed("white_arrow_up.png")
                                     .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ProductSearchHeadView::selectClicked(QAbstractButton *button) {
    // A null button counts as tag 0, which offers no entries.
    m_dropType = button ? button->property("tag").toInt() : 0;
    DropItemList items;
    // No "全部商家" entry is added here: before the list is set, the drop-down opens empty.
    if (m_dropType == kMerchantTag && m_advarrayArray)
        for (Advarray *merchant : m_advarrayArray->advarray())
            items << SelectItem::initSelectItem(merchant->id(), merchant->name());
    if (m_dropDown) {
        // The member is cleared before the list is hidden, so a delegate call made while hiding
        // already finds no open list. The press ends there and opens nothing new.
        Pickfold *open = m_dropDown;
        m_dropDown = nullptr;
        open->hideDropDown();
        return;
    }
    m_dropDown = Pickfold::initShowDropDown(button, items);
    m_dropDown->setDelegate(this);
}

void ProductSearchHeadView::pickfoldDelegateSelect(Pickfold *pickfold) {
    setSelectKey(pickfold->selectKey());
    // The label is whitened again after each choice, so the title stays readable on the orange
    // ground.
    whiten();
}

void ProductSearchHeadView::pickfoldDelegateCancel(Pickfold *) {
    m_dropDown = nullptr;
}

void ProductSearchHeadView::changeBtnHide(bool hide) {
    m_cancel->setHidden(hide);
}

void ProductSearchHeadView::setHotAdv() {
    const QJsonValue cached = ObjectCache::sharedCache()->objectForKeyNow("hotAdv");
    // The former default is released with `deleteLater`, so code still using it in this event turn
    // is not left with a dead object. The new one has this view as parent.
    if (m_defAdv)
        m_defAdv->deleteLater();
    m_defAdv = Model::initModelFromDictionary<Advarray>(cached, this);
    // Without a usable cache entry there is no model, and the current choice stays.
    if (m_defAdv)
        setSelectKey(m_defAdv->id());
}

void ProductSearchHeadView::showMerchant(const QString &key) {
    // The fallback title stays when the key is empty, the list is not set or no merchant has that
    // id. The key is stored as given in each case.
    QString name = QStringLiteral("全部商家");
    if (m_advarrayArray && !key.isEmpty())
        for (Advarray *merchant : m_advarrayArray->advarray())
            if (merchant->id() == key)
                name = merchant->name();
    m_b2->setTitle(name);
    m_selectKey = key;
}

void ProductSearchHeadView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Palette::orange);
}

void ProductSearchHeadView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const int w = width();
    m_cancel2->setGeometry(0, 20, 40, 44);
    m_b2->setGeometry(36, 27, 78, 30);
    m_cancel->setGeometry(w - 48, 20, 44, 44);
    // The field fills the space between the fixed buttons: at a width of 320 it is 152 wide and
    // ends at 270, two points before the cancel button at 272.
    m_sb->setGeometry(118, 29, w - 118 - 50, 26);
}
