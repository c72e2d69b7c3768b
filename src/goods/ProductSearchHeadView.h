#pragma once
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include "goods/Advarray.h"
#include "goods/AdvarrayArray.h"
#include "platform/Property.h"
#include "widgets/Pickfold.h"

class DropButton;
class NavSearchBar;
class QAbstractButton;
class QPushButton;

// The header of the goods search screens, 64 points high under the status bar: the close
// button (`cancel2`), the merchant drop-down button (`b2`, tag 2), the search field (`sb`) and
// the button back to the results (`cancel`). The merchants offered are exactly those of
// `advarrayArray`; the chosen one's id lands in `selectKey`, which the screens observe.
class ProductSearchHeadView : public QWidget, public PickfoldDelegate {
    Q_OBJECT
    SF_PROPERTY(QString, selectKey, setSelectKey)
public:
    static constexpr int kHeight = 64;
    static constexpr int kMerchantTag = 2;
    // The bar every screen under this header shows first (the sort bar, the history's head).
    static constexpr int kBarBelowHeight = 50;

    Q_INVOKABLE explicit ProductSearchHeadView(QWidget *parent = nullptr);
    static ProductSearchHeadView *instanceProductSearchHeadView(QWidget *parent = nullptr);

    NavSearchBar *sb() const { return m_sb; }
    DropButton *b2() const { return m_b2; }
    QPushButton *cancel() const { return m_cancel; }
    QPushButton *cancel2() const { return m_cancel2; }
    Pickfold *dropDown() const { return m_dropDown; }
    int dropType() const { return m_dropType; }
    Advarray *defAdv() const { return m_defAdv; }
    QVariantList sortArray() const { return m_sortArray; }

    // Not owned: the screen hands over its view model's list.
    AdvarrayArray *advarrayArray() const { return m_advarrayArray; }
    void setAdvarrayArray(AdvarrayArray *list) { m_advarrayArray = list; }

    Q_INVOKABLE void awakeFromNib();
    void setTitle();
    void selectClicked(QAbstractButton *button);
    void changeBtnHide(bool hide);
    void reload(const QVariant &) {}
    // Takes the cached default platform as the chosen merchant (no screen calls it).
    void setHotAdv();
    // Shows the merchant of `key` chosen ("全部商家" for none) without reporting it (a query put
    // back).
    void showMerchant(const QString &key);

    void pickfoldDelegateSelect(Pickfold *pickfold) override;
    void pickfoldDelegateCancel(Pickfold *pickfold) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void whiten();

    NavSearchBar *m_sb = nullptr;
    DropButton *m_b2 = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_cancel2 = nullptr;
    QPointer<AdvarrayArray> m_advarrayArray;
    QVariantList m_sortArray;
    QPointer<Pickfold> m_dropDown;
    int m_dropType = 0;
    QPointer<Advarray> m_defAdv;
};
