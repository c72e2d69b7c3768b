#pragma once
#include <QWidget>

class Income;
class QLabel;
class QPushButton;

// The income tab's header: the balance (counted up from zero at every reply), the total
// commission, the number of bound cards, and the withdraw, details, add-card and card-list
// buttons, whose targets the tab sets.
class IncomeHead : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 200;
    static constexpr int kCountUpMs = 500;

    explicit IncomeHead(QWidget *parent = nullptr);
    static IncomeHead *instanceIncomeHead();

    // The three texts, then the count-up.
    void loadInfo(const Income *income);
    // Counts lbIncome from 0.00 up to the balance; the last frame is the balance's own decimal
    // text with two places. A balance that is not a plain decimal is shown at once as it is.
    void startFBAnimation(const Income *income);
    // Empties the figures (another user signed in).
    void clear();
    // The count's frames before the last, "%.2f" of the value in single precision.
    static QString frameText(double value);
    // The count's last frame: a plain decimal with at most two places gets two places, a longer
    // one keeps its own text; none for a text that is not a plain decimal.
    static QString lastFrameText(const QString &balance);

    QLabel *lbIncome = nullptr;
    QLabel *lbTotal = nullptr;
    QLabel *lbBankNum = nullptr;
    QPushButton *btnExtract = nullptr;
    QPushButton *btnTotal = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnBankCard = nullptr;
    QWidget *vLine = nullptr;

private:
    void awakeFromNib();
};
