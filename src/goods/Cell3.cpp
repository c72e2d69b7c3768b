/*
 * Shows up to three goods zones as picture buttons and turns a press into a Banner for the
 * delegate. reloadNewData() stores the zones and asks the image loader for their pictures; the
 * loaded originals stay in m_pictures, from which fillTile() cuts an icon when a picture arrives
 * or the cell is resized. Position ties button, zone and picture together: index 0 is btn1, 1 is
 * btn2 and 2 is btn3.
 */
#include "goods/Cell3.h"

#include <QPointer>
#include <QPushButton>

#include "framework/util/CustomBorder.h"
#include "goods/Banner.h"
#include "goods/Cell3Delegate.h"
#include "goods/Zhuanqu.h"
#include "platform/image/ImageLoader.h"

Cell3::Cell3(QWidget *parent) : CollectionCell(QStringLiteral("Cell3"), parent) {
    contentView()->setStyleSheet(QStringLiteral("background: white;"));
    for (QPushButton **field : {&btn1, &btn2, &btn3}) {
        auto *b = new QPushButton(contentView());
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        connect(b, &QPushButton::clicked, this, [this, b] { btnClick(b); });
        *field = b;
    }
}

void Cell3::reloadNewData(const QList<Zhuanqu *> &list) {
    // Each border is taken off before it is drawn again, so reloads never stack them.
    CustomBorder::removeTopBorder(this);
    CustomBorder::addTopBorder(this);
    CustomBorder::removeRightBorder(btn1);
    CustomBorder::addRightBorder(btn1);
    CustomBorder::removeBottomBorder(btn1);
    CustomBorder::addBottomBorder(btn1);
    CustomBorder::removeTopBorder(btn3);
    CustomBorder::addTopBorder(btn3);
    CustomBorder::removeBottomBorder(btn3);
    CustomBorder::addBottomBorder(btn3);

    // Null entries are stored too, so that a zone's index still matches its button; btnClick()
    // ignores a press on them.
    zhuanqu.clear();
    for (Zhuanqu *z : list)
        zhuanqu << z;
    const QList<QPushButton *> buttons{btn1, btn2, btn3};
    // The picture may arrive after the cell is gone, so the callback tests a guarded pointer
    // instead of capturing this.
    QPointer<Cell3> cell(this);
    for (int i = 0; i < buttons.size() && i < list.size(); ++i) {
        if (!list.at(i))
            continue;
        // With the old original dropped, a resize during loading cannot cut a new icon from the
        // former zone's picture.
        m_pictures[i] = QImage();
        buttons.at(i)->setAccessibleName(list.at(i)->title());
        ImageLoader::shared()->setImage(buttons.at(i), list.at(i)->imgsrc(), {},
                                        [cell, i](const QImage &image) {
                                            if (!cell || image.isNull())
                                                return;
                                            cell->m_pictures[i] = image;
                                            cell->fillTile(i);
                                        });
    }
}

void Cell3::fillTile(int index) {
    QPushButton *tile = QList<QPushButton *>{btn1, btn2, btn3}.value(index);
    const QImage &picture = m_pictures.value(index);
    // Picture and size can come in either order: whichever call finds both present draws the icon.
    if (!tile || picture.isNull() || tile->size().isEmpty())
        return;
    const qreal ratio = tile->devicePixelRatioF();
    const QSize pixels = tile->size() * ratio;
    const QImage covering = picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The middle of the enlarged picture is kept. A 100 by 50 tile at ratio 2 needs 200 by 100
    // pixels; a 300 by 300 picture is scaled to 200 by 200 and cut from (0, 50).
    QPixmap filled = QPixmap::fromImage(covering.copy((covering.width() - pixels.width()) / 2,
                                                      (covering.height() - pixels.height()) / 2,
                                                      pixels.width(), pixels.height()));
    filled.setDevicePixelRatio(ratio);
    tile->setIcon(QIcon(filled));
}

void Cell3::btnClick(QPushButton *sender) {
    const int index = sender == btn1 ? 0 : sender == btn2 ? 1 : sender == btn3 ? 2 : -1;
    if (index < 0 || index >= zhuanqu.size() || !zhuanqu.at(index))
        return;
    const Zhuanqu *zone = zhuanqu.at(index);
    // Only the latest banner is kept, so a pointer to an earlier one must not be used after the
    // next press.
    if (m_banner)
        m_banner->deleteLater();
    m_banner = new Banner(this);
    // The third zone also carries its own list's fields, so a third zone that is not the
    // activities zone still opens its goods under its title.
    m_banner->setName(zone->title());
    m_banner->setCategoryid(zone->categoryid());
    m_banner->setSortfield(zone->sortfield());
    if (index == 2)
        m_banner->setEvent(zone->event());
    if (delegate)
        delegate->pushNextVC(m_banner);
}

void Cell3::resizeEvent(QResizeEvent *event) {
    CollectionCell::resizeEvent(event);
    const int half = width() / 2;
    btn1->setGeometry(0, 0, half, height());
    // Subtracting the half gives the odd pixel to the right column: a width of 375 splits into 187
    // and 188.
    btn2->setGeometry(half, 0, width() - half, height() / 2);
    btn3->setGeometry(half, height() / 2, width() - half, height() - height() / 2);
    // The zone picture fills its button.
    for (QPushButton *b : {btn1, btn2, btn3})
        b->setIconSize(b->size());
    for (int i = 0; i < m_pictures.size(); ++i)
        fillTile(i);
}
