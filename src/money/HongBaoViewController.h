#pragma once
#include "framework/BaseViewController.h"

class HongBao;
class HongBaoViewModel;
class QLabel;
class QLineEdit;

// The red-packet code game: the rules, and a field where the eighth character typed sends the
// guess at once. Only the reply to a guess made here shows its result; while a guess runs the
// field takes no input.
class HongBaoViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit HongBaoViewController(QObject *parent = nullptr) : BaseViewController(parent) {}

    HongBaoViewModel *hongBaoViewModel() const;
    QLineEdit *tf() const { return m_tf; }
    QLabel *lbText() const { return m_lbText; }
    QLabel *lbTitle() const { return m_lbTitle; }

    // The rules, four lines.
    static QString rulesText();
    // The result alert's texts for an answer.
    static QString resultTitle(const HongBao *hongBao);
    static QString resultMessage(const HongBao *hongBao);

    void textFieldDidChange(QLineEdit *textField);
    void getHongBao(const HongBao *hongBao);

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void sendCode();

    QLineEdit *m_tf = nullptr;
    QLabel *m_lbText = nullptr;
    QLabel *m_lbTitle = nullptr;
    bool m_focusGiven = false;
};
