#pragma once
#include <QString>

class Order;
class QLabel;
class QWidget;

// The texts that both order rows show: the order number, the merchant, the amount, the time,
// the commission and the status word. The rows differ in the status label's look and in what a
// commission of "0.00", and one that is no plain amount, reads as.
struct OrderRowTexts {
    QLabel *ordernoLabel = nullptr;
    QLabel *advertisenameLabel = nullptr;
    QLabel *orderamountLabel = nullptr;
    QLabel *ordertimeLabel = nullptr;
    QLabel *cfmcomLabel = nullptr;
    QLabel *confirmstatusLabel = nullptr;

    // The row's own status label joins the five made here.
    void make(QWidget *content, QLabel *status);
    void fill(const Order *order, const QString &zeroCommission, const QString &unreadCommission);
    // The row's main text for a screen reader: its number and its status.
    QString spoken() const;
    // The left-hand column and the commission, whose right edge is `commissionRight`.
    void layout(int width, int commissionRight);
};
