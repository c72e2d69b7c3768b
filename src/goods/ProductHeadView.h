#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/Property.h"
#include "widgets/DropItem.h"
#include "widgets/PickfoldDelegate.h"

class AdvarrayArray;
class CategoryArray;
class DropButton;
class NavSearchBar;
class Pickfold;

// A goods list header: a search field over three drop-downs, the category (`b1`, tag 1), the
// platform (`b2`, tag 2) and the sort order (`b3`, tag 3). A choice titles its button and
// publishes its key in `selectKey`; pressing a button while a drop-down is open closes it.
class ProductHeadView : public QWidget, public PickfoldDelegate {
    Q_OBJECT
    SF_PROPERTY(QString, selectKey, setSelectKey)
public:
    explicit ProductHeadView(QWidget *parent = nullptr);
    static ProductHeadView *instanceProductHeadView(QWidget *parent = nullptr);

    NavSearchBar *searchBar = nullptr;
    DropButton *b1 = nullptr;
    DropButton *b2 = nullptr;
    DropButton *b3 = nullptr;
    // Set by the screen; not owned.
    QPointer<CategoryArray> categoryArray;
    QPointer<AdvarrayArray> advarrayArray;
    DropItemList sortArray;
    QPointer<Pickfold> dropDown;
    int dropType = 0;

    void setTitle(const QString &title);
    void selectClicked(DropButton *button);
    // The choices a button of that tag offers.
    DropItemList choicesFor(int tag) const;

    void pickfoldDelegateSelect(Pickfold *pickfold) override;
    void pickfoldDelegateCancel(Pickfold *pickfold) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
