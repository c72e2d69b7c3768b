#pragma once
#include "widgets/SwellpullBaseView.h"

// The pull-up control below a list: pull past the end by 64 points and let go to load more, or
// turn the wheel on past the end. Once its owner sets state 5 ("没有更多了") it is locked (isEnd)
// and takes no state until unlocked; meanwhile it rests in view right below the last row, so a
// list that holds everything says so without a drag.
class SwellpullFooterView : public SwellpullBaseView {
    Q_OBJECT
public:
    explicit SwellpullFooterView(ScrollView *scrollView = nullptr);
    static SwellpullFooterView *footer() { return new SwellpullFooterView; }

    void setScrollView(ScrollView *scrollView) override;
    void setState(int state) override;

    bool isEnd() const { return m_isEnd; }
    void setIsEnd(bool end) { m_isEnd = end; }
    int lastRefreshCount() const { return m_lastRefreshCount; }
    // Below the content, or below the visible area when the content is shorter; at the end right
    // below the content.
    void adjustFrame();
    // Without rows the footer has nothing to end: at rest it shows no words (a pull still does).
    void setRowsShown(bool shown);
    bool rowsShown() const { return m_rowsShown; }
    // How much taller the content is than the visible area (negative when shorter).
    qreal contentBreakView() const;

protected:
    qreal direction() const override { return 1; }
    qreal validY() const override;
    void layoutControls() override;
    void scrollViewResized() override { adjustFrame(); }
    void initInsetTaken() override;

private:
    qreal visibleHeight() const;
    // The bottom inset that keeps the control in view while loading.
    qreal refreshingBottomInset() const;
    // The desktop's pull-up: a wheel past the end loads more, in view; at the end it shows
    // "没有更多了" for a moment.
    void wheeledPastEnd();
    void showWordsOverRows();
    // The end keeps room for the control below the last row: the bottom inset rests at least
    // its height. The resting bottom inset without that room while it is kept, else -1.
    qreal m_endBottom = -1;
    bool m_isEnd = false;
    bool m_rowsShown = true;
    int m_lastRefreshCount = 0;
};
