#pragma once
#include "widgets/ActionContent.h"

class RButton;
class RButton1;
class ShareButton;

// A store sheet of the layout files: four share channels, the store settings, a preview and
// cancel. A pressed button reports its tag (1 to 7) as the sheet's clickIndex.
class KshActionView : public ActionContent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit KshActionView(QWidget *parent = nullptr);
    static KshActionView *instanceKshActionView();

    ShareButton *b1 = nullptr;
    ShareButton *b2 = nullptr;
    ShareButton *b3 = nullptr;
    ShareButton *b4 = nullptr;
    RButton1 *b5 = nullptr;
    RButton *b6 = nullptr;
    RButton *b7 = nullptr;
};
