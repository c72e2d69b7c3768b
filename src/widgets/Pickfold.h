#pragma once
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include "widgets/DropItem.h"
#include "widgets/PickfoldDelegate.h"
#include "widgets/UIGridView.h"

class DropCell;
class OverlayKeys;

// A drop-down grid of choices, four a row, that grows down from the lower edge of a button or text
// field across the whole screen width. A tap on a choice writes its value into the control (a
// DropButton's title, a text field's text), remembers the value under the user-defaults key
// "selKey" (one for the whole app: every drop-down marks the choice with that value), tells the
// delegate and closes; a tap anywhere else closes it. While open it holds the keyboard: the focus
// starts on the marked choice, Tab goes round the choices, Return or Space picks, Escape closes.
// The panel closes at once, telling nobody, when the control that opened it goes (its screen has
// closed).
//
//   m_drop = Pickfold::initShowDropDown(button, items);
//   m_drop->setDelegate(this);       // then pickfoldDelegateSelect / pickfoldDelegateCancel
class Pickfold : public QWidget, private UIGridViewDelegate {
    Q_OBJECT
public:
    static constexpr const char *kSelKey = "selKey";
    static constexpr qreal kRowHeight = 40;
    static constexpr qreal kMaxHeight = 240;

    // Builds the panel over the control's window and opens it; the panel deletes itself once closed.
    static Pickfold *initShowDropDown(QWidget *sender, const DropItemList &arr);
    void hideDropDown();
    // Marks the choice of that value instead of the remembered one, none for an empty value: for
    // a field that shows its own choice.
    void markChoice(const QString &value);

    // A delegate that is a QObject is never called once it has gone.
    void setDelegate(PickfoldDelegate *delegate);
    PickfoldDelegate *delegate() const;
    QString selectKey() const { return m_selectKey; }
    QString str() const { return m_str; }
    QWidget *btnSender() const { return m_btnSender; }
    DropItemList list() const { return m_list; }
    UIGridView *grid() const { return m_grid; }
    QWidget *mView() const { return m_mView; }
    QPushButton *baseView() const { return m_baseView; }
    QRect mainBounds() const { return m_mainBounds; }
    QRect btnRect() const { return m_btnRect; }
    // The panel's height once open: ceil(n / 4) rows of 40 points, at most 240.
    qreal targetHeight() const;

private:
    Pickfold(QWidget *sender, const DropItemList &arr);
    void animateTo(qreal height, int durationMs, std::function<void()> done);
    // The choices shown, as cells.
    QList<DropCell *> choiceCells() const;

    int numberOfCellsOfGridView(UIGridView *) override { return int(m_list.size()); }
    int numberOfColumnsOfGridView(UIGridView *) override { return 4; }
    qreal heightForRowAt(UIGridView *, int) override { return kRowHeight; }
    qreal widthForColumnAt(UIGridView *, int) override;
    UIGridViewCell *cellForRowAt(UIGridView *grid, int row, int column) override;
    void didSelectRowAt(UIGridView *grid, int row, int column, UIGridViewCell *cell) override;

    QString m_str;
    QPointer<QWidget> m_btnSender;
    DropItemList m_list;
    QString m_selectKey;
    PickfoldDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject; // m_delegate as a QObject, where it is one
    bool m_delegateIsObject = false;
    bool m_closing = false;
    UIGridView *m_grid = nullptr;
    QWidget *m_mView = nullptr;
    QPushButton *m_baseView = nullptr;
    OverlayKeys *m_keys = nullptr;
    QRect m_mainBounds;
    QRect m_btnRect;
};
