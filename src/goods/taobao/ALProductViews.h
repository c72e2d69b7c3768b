#pragma once
#include <QPushButton>
#include <QString>

class Product;
class QLabel;
class QWidget;

// The views that the Taobao goods row and the Taobao goods grid cell share (picture, title,
// price, commission, shop badge, top line and the collect, screenshot and buy buttons), made in
// one content view and laid out for a cell of the given width, 125 points high. Both cells
// derive from it, so the views are their outlets.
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

    // Makes the views in the cell's content view and ties the three buttons to its handlers.
    template <class Cell> void makeViews(Cell *cell) {
        makeViews(cell->contentView());
        layoutViews(cell->width());
        lookViews();
        QObject::connect(btnCollect, &QPushButton::clicked, cell, &Cell::btnCollectClick);
        QObject::connect(btnScreencap, &QPushButton::clicked, cell, &Cell::btnScreencapClick);
        QObject::connect(btnBug, &QPushButton::clicked, cell, &Cell::btnBugClick);
    }
    void makeViews(QWidget *content);
    // Button corners and borders, the badge picture.
    void lookViews();
    void layoutViews(int width);
    // Steps 1 and 3 to 5 of filling a cell: the top line again, the picture and the texts, the
    // badge's width. `price` and `profit` are the cell kind's texts.
    void fillViews(const Product *product, const QString &price, const QString &profit);
    void clearViews();

    // "佣金不详" is shown when the commission's value is 0 or less, or it is not a plain amount.
    static bool commissionUnknown(const QString &commission);
    // "%.2f" of the commission rate's value divided by 100: "550" → "5.50"; an empty text when the
    // rate is not a plain amount, so the row says "佣金不详" rather than a rate of 0.
    static QString rateText(const QString &commissionrate);
};
