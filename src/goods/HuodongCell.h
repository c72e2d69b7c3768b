#pragma once
#include <QImage>

#include "platform/ui/CollectionCell.h"

class Huodong;
class QLabel;

// An activity's tile: its picture, title and commission. An activity that is over shows a
// greyed copy of its picture (kept under the picture's address + "+0000") and the "over" mark.
class HuodongCell : public CollectionCell {
    Q_OBJECT
public:
    Q_INVOKABLE explicit HuodongCell(QWidget *parent = nullptr);

    QLabel *imgBig() const { return m_imgBig; }
    QLabel *imgBlack() const { return m_imgBlack; }
    QLabel *lbProfit() const { return m_lbProfit; }
    QLabel *lbTitle() const { return m_lbTitle; }
    QLabel *imgOver() const { return m_imgOver; }

    void reload(const Huodong *huodong);
    Q_INVOKABLE void awakeFromNib() {}
    void changeImage() {}

    // Running means `status` reads as the integer 1; none is not running.
    static bool isRunning(const QString &status);
    static QString greyedKey(const QString &imageurl);
    // The picture in grey: each colour 0.2 R + 0.5 G + 0.1 B + 40.8, alpha kept.
    static QImage greyed(const QImage &image);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The picture, greyed for an activity that is over, fitted to the tile.
    void showPicture(bool keepShown);

    QLabel *m_imgBig;
    QLabel *m_imgBlack;
    QLabel *m_lbProfit;
    QLabel *m_lbTitle;
    QLabel *m_imgOver;
    QString m_imageurl;
    bool m_running = false;
};
