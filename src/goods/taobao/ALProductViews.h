#pragma once
#include <QString>

class Product;
class QLabel;
class QPushButton;
class QWidget;

// The views that the Taobao goods row and the Taobao goods grid cell share (picture, title,
// price, commission, shop badge, top line and the collect, screenshot and buy buttons), made in
// one content view and laid out for a cell of the given width, 125 points high.
struct ALProductViews {
    QLabel *img = nullptr;
    QLabel *lbTitle = nullptr;
    QLabel *lbPrice = nullptr;
    QLabel *lbProfit = nullptr;
    QLabel *lbShopName = nullptr;
    QLabel *imgSNBg = nullptr;
    QWidget *vLine = nullptr;
    QPushButton *btnCollect = nullptr;
    QPushButton *btnScreencap = nullptr;
    QPushButton *btnBug = nullptr;

    void make(QWidget *content);
    // Button corners and borders, the badge picture.
    void awakeFromNib();
    void layout(int width);
    // Steps 1 and 3 to 5 of filling a cell: the top line again, the picture and the texts, the
    // badge's width. `price` and `profit` are the cell kind's texts.
    void fill(const Product *product, const QString &price, const QString &profit);
    void clear();

    // "佣金不详" is shown when the commission's value is 0 or less (or unreadable).
    static bool commissionUnknown(const QString &commission);
    // "%.2f" of the commission rate's value divided by 100: "550" → "5.50".
    static QString rateText(const QString &commissionrate);
};
