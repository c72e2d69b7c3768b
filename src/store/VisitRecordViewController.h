#pragma once
#include <QList>

#include "framework/BaseViewController.h"

class VisitRecordView;
class VisitRecordViewModel;
class Viewdata;

// The store's visits of the last week, month or year as a line graph, loaded once per opening
// for the signed-in user.
class VisitRecordViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit VisitRecordViewController(QObject *parent = nullptr);

    VisitRecordViewModel *model() const;
    // The chart view (the screen's `view` field; view() is the screen's own root view).
    VisitRecordView *visitRecordView() const { return m_view; }

    // The year is shown as its last 61 days; a shorter list whole.
    static QList<Viewdata *> getArray(const QList<Viewdata *> &array);

protected:
    void createViewModel() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    VisitRecordView *m_view = nullptr;
};
