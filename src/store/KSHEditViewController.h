#pragma once
#include "framework/BaseViewController.h"

#include "store/Goods.h"
class GoodsEditViewModel;
class QPlainTextEdit;
class RLoginButton;

// Gives one goods item of the store its own title and description. On success the shared
// goods record takes the new texts, "editGoodsSuccess" is posted with it and the screen pops.
// A line break is refused: in the title it moves on to the description, in the description it
// submits.
class KSHEditViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit KSHEditViewController(QObject *parent = nullptr);

    // The screen keeps its own copy of the item: the store list deletes its rows on its next
    // reload, while the edit goes on.
    Goods *goods() const { return m_goods; }
    void setGoods(const Goods *goods);
    QPlainTextEdit *titleView() const { return m_titleView; }
    QPlainTextEdit *descriptionView() const { return m_descriptionView; }
    RLoginButton *submitButton() const { return m_submitButton; }
    GoodsEditViewModel *goodsEditViewModel() const;

    void submitClick();
    static void editGoodsSuccess(Goods *goods);
    void textViewDidBeginEditing(QPlainTextEdit *textView);
    bool textViewShouldReturn(QPlainTextEdit *textView);

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void succeeded();

    Goods *m_goods = nullptr;
    QPlainTextEdit *m_titleView = nullptr;
    QPlainTextEdit *m_descriptionView = nullptr;
    RLoginButton *m_submitButton = nullptr;
};
