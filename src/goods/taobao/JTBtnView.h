#pragma once
#include <QWidget>

class JTBtnViewDelegate;
class QPushButton;

// The bar under a screenshot being cut: cancel, start again, save; each tells the delegate
// (not owned).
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

private:
    explicit JTBtnView(QWidget *parent);
    void awakeFromNib();

    JTBtnViewDelegate *m_delegate = nullptr;
};
