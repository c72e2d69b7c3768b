#pragma once
#include "widgets/ActionContent.h"

class RButton;
class RButton1;

// A goods sheet of the layout files: edit, change category, delete and cancel (tags 5 to 8).
class KshItemActionView : public ActionContent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit KshItemActionView(QWidget *parent = nullptr);
    static KshItemActionView *instanceKshItemActionView();

    RButton1 *b5 = nullptr;
    RButton *b6 = nullptr;
    RButton *b7 = nullptr;
    RButton *b8 = nullptr;
};
