#pragma once
#include "widgets/ActionContent.h"

class RButton;
class RButton1;

// A three-button bottom sheet: "添        加", "查看详情" and "取        消" (tags 1 to 3). The
// avatar sheets retitle the first two.
class SetActionView : public ActionContent {
    Q_OBJECT
public:
    static SetActionView *instanceSetActionView();

    RButton1 *b1 = nullptr;
    RButton *b2 = nullptr;
    RButton *b3 = nullptr;

    explicit SetActionView(QWidget *parent = nullptr);
};
