#pragma once
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include "platform/Property.h"

class QPushButton;

// The small menu that drops from the right end of the Taobao list's title bar: two buttons
// (the favourites, the browse record). Each press sets `selBtn` (0 for `btn1`, 1 for the other),
// the same number again too, and closes the menu. While it is open a transparent view of the
// screen's size lies just below it; a tap there closes it.
class ALPopupView : public QWidget {
    Q_OBJECT
    SF_PROPERTY(QVariant, selBtn, setSelBtn)
public:
    static constexpr int kDurationMs = 200;

    static ALPopupView *instanceALPopupView(QWidget *parent = nullptr);
    ~ALPopupView() override;

    QPushButton *btn1 = nullptr;
    QPushButton *btn2 = nullptr;
    bool isShow = false;

    void Click();
    void show();
    void hidden();
    void tapClick() { hidden(); }
    void btnClick(QPushButton *sender);

    QRect closedFrame() const;
    QRect openFrame() const;
    QWidget *backgroundView() const { return m_background; }

private:
    explicit ALPopupView(QWidget *parent);
    void awakeFromNib();

    QRect m_mainBounds;
    QPointer<QWidget> m_background;
};
