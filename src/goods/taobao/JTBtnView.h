#pragma once
#include <QWidget>

class JTBtnViewDelegate;
class OverlayKeys;
class QPushButton;

// The bar under a screenshot being cut: cancel, start again, save; each tells the delegate
// (not owned). While it shows it holds the keys over the cut and what lies under it, as a
// sheet does: Escape cancels.
class JTBtnView : public QWidget {
    Q_OBJECT
public:
    static JTBtnView *initWithXib(QWidget *parent = nullptr);

    QPushButton *btnCancel = nullptr;
    QPushButton *btnRestar = nullptr;
    QPushButton *btnSave = nullptr;

    JTBtnViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(JTBtnViewDelegate *delegate) { m_delegate = delegate; }

    void btnCancelClick();
    void btnRestartClick();
    void btnSaveClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    explicit JTBtnView(QWidget *parent);
    void awakeFromNib();

    JTBtnViewDelegate *m_delegate = nullptr;
    OverlayKeys *m_keys = nullptr;
};
