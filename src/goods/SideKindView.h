#pragma once
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/Property.h"
#include "platform/ui/TableView.h"

class OverlayKeys;
class QLabel;
class QPushButton;

// The side list that slides in from the right edge over a dimmed backdrop, listing the
// categories ("选择分类") or the platforms ("选择电商"). The chosen entry's id and name are
// `selectKey` and `selectKeyName`, reported on every choice (also of the same entry again).
// Shown, it holds the keyboard: the focus starts on the chosen entry, Escape closes it.
class SideKindView : public QWidget, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    SF_PROPERTY(QString, selectKey, setSelectKey)
    SF_PROPERTY(QString, selectKeyName, setSelectKeyName)
public:
    static constexpr int kWidth = 240;
    static constexpr int kSlideMs = 250;

    explicit SideKindView(QWidget *parent = nullptr);
    static SideKindView *initWithXib(QWidget *parent = nullptr);

    TableView *tbv = nullptr;
    QLabel *lbTitle = nullptr;
    QPushButton *backBtn = nullptr;
    bool isShow = false;
    // The entries shown: all `category` or all `Advarray`, the list's own copies, which the view
    // model's next list leaves alone.
    QList<QObject *> mArrData;
    QWidget *touchView = nullptr;
    QRect mainBounds;

    void awakeFromNib();
    void reloadData(const QList<QObject *> &entries);
    void show();
    void hide();
    void backBtnClick();
    // Marks the entry of `key` and takes its name without reporting them (a query put back).
    void showChosen(const QString &key);

    int numberOfRows(TableView *tableView, int section) override;
    TableCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

private:
    OverlayKeys *m_keys = nullptr;
};
