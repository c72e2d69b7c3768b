#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/Property.h"
#include "widgets/DropItem.h"
#include "widgets/Pickfold.h"

class DropButton;

// The share records' filter: a drop-down of the channels, "全部" first. `selectKey` is the
// chosen channel code, empty for all.
class MyShareHeadView : public QWidget, public PickfoldDelegate {
    Q_OBJECT
    SF_PROPERTY(QString, selectKey, setSelectKey)
public:
    static constexpr int kHeight = 44;

    explicit MyShareHeadView(QWidget *parent = nullptr);
    static MyShareHeadView *instanceMyShareHeadView();

    DropItemList toArray() const { return m_toArray; }
    DropButton *btn = nullptr;
    Pickfold *dropDown() const { return m_dropDown; }

    void selectClicked(QWidget *sender);
    void pickfoldDelegateSelect(Pickfold *sender) override;
    void pickfoldDelegateCancel(Pickfold *sender) override;
    // Shows the channel of `key` chosen without reporting it (a query put back).
    void showKey(const QString &key);

private:
    DropItemList m_toArray;
    QPointer<Pickfold> m_dropDown;
};
