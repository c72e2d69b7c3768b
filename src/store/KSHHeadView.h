#pragma once
#include <QWidget>

class NViewButton;
class PictureView;
class QAbstractButton;
class QLabel;
class QPushButton;
class RoundView;
class UserInfo;

// An earlier store header of the layout files: pictures, name, slogan, count, four panel
// buttons and the sort buttons (without the colour changes of the store tab's header).
class KSHHeadView : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE explicit KSHHeadView(QWidget *parent = nullptr);
    static KSHHeadView *instanceKSHHeadView();

    PictureView *bgView = nullptr;
    PictureView *avatarView = nullptr;
    QLabel *shopnameLabel = nullptr;
    QLabel *sloganLabel = nullptr;
    QLabel *numLabel = nullptr;
    NViewButton *btnSetting = nullptr;
    NViewButton *btnShare = nullptr;
    NViewButton *btnEye = nullptr;
    NViewButton *btnCopy = nullptr;
    RoundView *viewSetting = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnPrice = nullptr;

    void displyUserInfo(UserInfo *userInfo);
    // By the button's tag: 1 "new", 2 toggles "priceasc" / "pricedesc".
    void sort(QAbstractButton *sender);
    // The current sort code, "new" from creation.
    QString sort() const { return m_sort; }
    // The price button's title while chosen.
    QString priceSelectedTitle() const { return m_priceSelectedTitle; }

private:
    QString m_sort = QStringLiteral("new");
    QString m_priceSelectedTitle = QStringLiteral("价格↑");
};
