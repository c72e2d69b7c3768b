#pragma once
#include <QImage>
#include <QList>
#include <QPointer>

#include "platform/ui/CollectionCell.h"

class Banner;
class Cell3Delegate;
class QPushButton;
class Zhuanqu;

// The home tab's three goods zones: a tall picture button on the left, two stacked on the
// right. A press makes a Banner from the zone at the button's position and hands it on.
class Cell3 : public CollectionCell {
    Q_OBJECT
public:
    explicit Cell3(QWidget *parent = nullptr);

    QPushButton *btn1 = nullptr;
    QPushButton *btn2 = nullptr;
    QPushButton *btn3 = nullptr;
    QList<QPointer<Zhuanqu>> zhuanqu;
    Cell3Delegate *delegate = nullptr;

    // Borders, the zones and their pictures; a button without a zone keeps its picture.
    void reloadNewData(const QList<Zhuanqu *> &list);
    void btnClick(QPushButton *sender);
    // The banner the last press handed on (kept by the cell until the next press).
    Banner *lastBanner() const { return m_banner; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The zone's picture over its whole tile, cut at the sides that do not fit (no margins).
    void fillTile(int index);
    QPointer<Banner> m_banner;
    // The zones' pictures as loaded, one a button, for filling the tiles at every size.
    QList<QImage> m_pictures{QImage(), QImage(), QImage()};
};
