#pragma once
#include "widgets/ActionContent.h"

class RButton;
class RButton1;

// The background sheet: album (1), camera (2), built-in covers (3) and cancel.
class BgActionView : public ActionContent {
    Q_OBJECT
public:
    static BgActionView *instanceBgActionView();

    RButton1 *b1 = nullptr;
    RButton *b2 = nullptr;
    RButton *b3 = nullptr;
    RButton *b4 = nullptr;

    explicit BgActionView(QWidget *parent = nullptr);
};
