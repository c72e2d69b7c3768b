#pragma once
#include <QList>
#include <QPointer>

#include "platform/ui/CollectionCell.h"

class Banner;
class QPushButton;
class SelSortfieldDelegate;

// The sort bar of the goods lists: newest (tag 30001), price (30002 ascending, 30003
// descending, its selected title "价格↑" / "价格↓"), sales (30004) and commission rate
// (30005). A tap marks only that button, remembers its code in `sortfield` and tells the
// delegate tag − 30000; reloadNewData shows the code in force (the remembered one first), so a
// bar reused as a list cell keeps showing it.
class SelSortfieldCell : public CollectionCell {
    Q_OBJECT
public:
    explicit SelSortfieldCell(QWidget *parent = nullptr);
    static SelSortfieldCell *instanceSelSortfieldView(QWidget *parent = nullptr);

    QPushButton *selBtn2 = nullptr;
    QPushButton *selBtn3 = nullptr;
    QPushButton *selBtn4 = nullptr;
    QPushButton *selBtn5 = nullptr;
    QList<QPushButton *> arrBtn;
    QPointer<Banner> banner;
    SelSortfieldDelegate *delegate = nullptr;
    QString sortfield;

    void awakeFromNib();
    void reloadNewData(const Banner *banner);
    // Marks only the button of `code` (the sort a list call was sent with) and remembers it.
    void showSort(const QString &code);
    // Every sort bar under `root` shows `code` (a query put back), without reporting it.
    static void showSortIn(QWidget *root, const QString &code);
    void btnClick(QPushButton *button);
    void addBottomBorder(QPushButton *button);

    // A button's tag, and whether it shows as chosen.
    static int tagOf(const QPushButton *button);
    static bool isSelected(const QPushButton *button);

protected:
    void resizeEvent(QResizeEvent *event) override;
    virtual void report(int code);
    // With neither a remembered code nor a banner.
    virtual void showWithoutSort() {}
    void setSelected(QPushButton *button, bool selected);
    QPushButton *makeButton(const QString &title, int tag);
    virtual void layoutButtons();

private:
    QPushButton *buttonForCode(const QString &code) const;
};
