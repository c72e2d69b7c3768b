#pragma once
#include "widgets/ActionContent.h"

class RButton;
class ShareButton;

// The app share sheet: six channel buttons (tags 1 WeChat, 2 timeline, 3 QQ, 4 QZone, 5 Weibo,
// 6 SMS) and a cancel button (tag 0); the sheet's clickIndex tells which one was pressed.
class ShareActionView : public ActionContent {
    Q_OBJECT
public:
    static ShareActionView *instanceShareActionView();

    ShareButton *b1 = nullptr;
    ShareButton *b2 = nullptr;
    ShareButton *b3 = nullptr;
    ShareButton *b4 = nullptr;
    RButton *b5 = nullptr;
    ShareButton *b6 = nullptr;
    ShareButton *b7 = nullptr;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    explicit ShareActionView(QWidget *parent = nullptr);
};
