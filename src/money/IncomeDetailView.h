#pragma once
#include <QWidget>

class QLabel;

// The income details' header: the total income as the server writes it.
class IncomeDetailView : public QWidget {
    Q_OBJECT
public:
    explicit IncomeDetailView(QWidget *parent = nullptr);
    static IncomeDetailView *instanceIncomeDetailView();

    QLabel *totolcomLabel = nullptr;
    QWidget *l = nullptr;
};
