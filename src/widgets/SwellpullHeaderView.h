#pragma once
#include <QDateTime>

#include "widgets/SwellpullBaseView.h"

// The pull-down control above a list: pull past 64 points and let go to refresh. Shows when any
// list of the app was last refreshed; that time is kept in the user defaults.
class SwellpullHeaderView : public SwellpullBaseView {
    Q_OBJECT
public:
    static constexpr const char *kLastUpdateKey = "SwellpullHeaderView";

    explicit SwellpullHeaderView(ScrollView *scrollView = nullptr);
    static SwellpullHeaderView *header() { return new SwellpullHeaderView; }

    void setScrollView(ScrollView *scrollView) override;
    void setState(int state) override;

    // How far below its resting inset the list still lies under see-through bars (a list that
    // rests with its first row under the bars): the header lies that much lower, over the rows
    // under the bars, so that the same pull as on any list brings it out whole below the bars.
    qreal underBars() const { return m_underBars; }
    void setUnderBars(qreal points);

    // A list's first load was asked through the header without its refreshing look: its end
    // (endRefreshing) stamps the time as a refresh does.
    void firstLoadAsked();

    QDateTime lastUpdateTime() const { return m_lastUpdateTime; }
    void setLastUpdateTime(const QDateTime &time);
    void updateTimeLabel();

protected:
    qreal direction() const override { return -1; }
    qreal validY() const override { return m_scrollViewInitInset.top(); }
    void initInsetTaken() override;
    void scrollViewResized() override { clipToInset(); }

private:
    void clipToInset();
    QDateTime m_lastUpdateTime;
    qreal m_underBars = 0;
    bool m_stampAtEnd = false;
};
