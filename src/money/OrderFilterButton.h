#pragma once
#include "widgets/StyledButton.h"

// A confirm-status filter button of the orders header: grey title, orange while selected.
class OrderFilterButton : public StyledButton {
    Q_OBJECT
public:
    OrderFilterButton(const QString &title, int tag, QWidget *parent = nullptr);
    int tag() const { return m_tag; }

private:
    int m_tag;
};
