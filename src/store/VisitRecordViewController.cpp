/*
 * Connects the visit loading to the chart. viewDidLoad builds the chart and listens to the model
 * before it sends the request, so the reply finds a listener; each record that arrives is handed
 * to the chart, which then starts on the week.
 */
#include "store/VisitRecordViewController.h"

#include "framework/UserInfo.h"
#include "platform/Observe.h"
#include "store/VisitRecordRequest.h"
#include "store/VisitRecordView.h"
#include "store/VisitRecordViewModel.h"
#include "widgets/Looks.h"

VisitRecordViewController::VisitRecordViewController(QObject *parent) : BaseViewController(parent) {
    setTitle(QStringLiteral("访客统计"));
    setHidesBottomBarWhenPushed(true);
}

VisitRecordViewModel *VisitRecordViewController::model() const {
    return qobject_cast<VisitRecordViewModel *>(viewModel());
}

void VisitRecordViewController::createViewModel() {
    setViewModel(SceneModel::create<VisitRecordViewModel>(this));
}

QList<Viewdata *> VisitRecordViewController::getArray(const QList<Viewdata *> &array) {
    constexpr qsizetype kShown = 61;
    // Keeps the end of the list: 365 points give mid(304), indexes 304 to 364.
    return array.size() <= kShown ? array : array.mid(array.size() - kShown);
}

void VisitRecordViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *page = view();
    Looks::fill(page, Qt::white);
    m_view = VisitRecordView::initWithXib();
    m_view->setParent(view());
    m_view->show();
    observe(model(), &VisitRecordViewModel::visitRecordChanged, this, [this](VisitRecord *record) {
        if (!record)
            return;
        // The year is cut inside the record, before the chart gets it, because the chart reads its
        // points from there.
        if (Year *year = record->year())
            year->setViewdata(getArray(year->viewdata()));
        m_view->setVisitRecord(record);
        m_view->startA();
    });
    // Without user info nothing is requested and the chart stays without a record.
    if (UserInfo::sharedInstance())
        model()->SEND_NO_CACHE_ACTION(model()->visitRecordRequest());
}

void VisitRecordViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    m_view->addBorder();
}
