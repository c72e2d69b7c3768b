#pragma once
#include "widgets/LookControl.h"

// The carousel's page dots: the current page a filled white dot, the others white rings.
// A tap on the left or right half of the dots moves one page back or on, then reports
// touchUpInside. From the keyboard, Left and Right move back and on, Space and Return on.
class PageControl : public LookControl {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    void updateDots();
    // The look of one dot: a ring (clear inside, white 1-point border) or filled.
    bool isRing(int page) const;
    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 16;

signals:
    void touchUpInside();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void step(int by);

    int m_numberOfPages = 0;
    int m_currentPage = 0;
    QList<bool> m_rings;
};
