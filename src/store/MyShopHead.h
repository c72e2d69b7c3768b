#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/Property.h"

class PictureView;
class QAbstractButton;
class QLabel;
class QPushButton;
class UserInfo;

// The store tab's header: background, avatar, store name, slogan, WeChat id, goods count, the
// share, preview and picture buttons, and the sort buttons ("new", price rising or falling).
// Every assignment of `sort` is reported, also a repeated one.
class MyShopHead : public QWidget {
    Q_OBJECT
    SF_PROPERTY(QString, sort, setSort)
public:
    Q_INVOKABLE explicit MyShopHead(QWidget *parent = nullptr);
    static MyShopHead *instanceMyShopHeard();

    PictureView *img = nullptr;
    PictureView *imgIcon = nullptr;
    QPushButton *btnIcon = nullptr;
    QLabel *lbShopTitle = nullptr;
    QLabel *lbSign = nullptr;
    QLabel *lbWechat = nullptr;
    PictureView *imgWechat = nullptr;
    QLabel *lbNum = nullptr;
    QPushButton *btnShare = nullptr;
    QPushButton *btnReview = nullptr;
    QPushButton *btnSet = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnPrice = nullptr;
    QWidget *vBtn = nullptr;
    PictureView *imgBlack = nullptr;
    QWidget *v1 = nullptr;
    QWidget *v2 = nullptr;
    QWidget *v3 = nullptr;
    QPointer<QObject> vc;

    Q_INVOKABLE void awakeFromNib();
    // The record's pictures, name, slogan and WeChat id (the icon hidden without an id).
    void displyUserInfo(UserInfo *userInfo);
    // The sort buttons' action, by the button's tag (1 "new", 2 price).
    void sort(QAbstractButton *sender);
    // "最新" chosen again, as at a fresh start, without reporting a sort (nothing is asked).
    void resetSort();
    // Shows `sort` chosen without reporting it (a query put back).
    void showSort(const QString &sort);
    void addBord();
    void btnClick() {}

    // The price button's title while it is the chosen one ("价格↑" or "价格↓").
    QString priceSelectedTitle() const { return m_priceSelectedTitle; }

private:
    void markChosen(QPushButton *chosen, QPushButton *other);
    QString m_priceSelectedTitle = QStringLiteral("价格↑");
};
