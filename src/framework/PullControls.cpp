/*
 * Carries news both ways between the pull controls and a list. A control entering Refreshing runs
 * its block, which reaches the scene through reportPull; a first load runs the same block by hand,
 * with a file-wide flag raised so that it does not start transfers afresh. In the other direction,
 * followEnd and followRows show the binding's present state at once and then keep up with it
 * through its signals.
 */
#include "framework/PullControls.h"

#include <QPointer>

#include "framework/PageBinding.h"
#include "framework/Scene.h"
#include "framework/SharedTransfer.h"
#include "platform/system/Clock.h"
#include "platform/ui/ScrollView.h"
#include "widgets/SwellpullFooterView.h"
#include "widgets/SwellpullHeaderView.h"

namespace {
// A first load reported through the control is no pull-down of the person's.
bool pullControlsReportingFirstLoad = false;

void reportTo(SwellpullBaseView *control, Scene *scene, int pull) {
    // The block may outlive the scene, so it holds a guarded pointer: once the scene is destroyed,
    // target reads null and a let-go reports nothing.
    QPointer<Scene> target(scene);
    control->setRefreshStateChangeBlock([target, pull](SwellpullBaseView *view, int state) {
        if (state == SwellpullBaseView::Refreshing && target)
            PullControls::reportPull(target, view, pull);
    });
}
} // namespace

void PullControls::reportPull(Scene *scene, SwellpullBaseView *control, int pull) {
    if (!scene)
        return;
    if (pull == 0 && !pullControlsReportingFirstLoad)
        SharedTransfer::startAfresh();
    scene->handlePullLoader(control, pull);
}

SwellpullHeaderView *PullControls::attachHeader(ScrollView *list, Scene *scene) {
    auto *header = new SwellpullHeaderView(list);
    reportTo(header, scene, 0);
    return header;
}

SwellpullFooterView *PullControls::attachFooter(ScrollView *list, Scene *scene) {
    auto *footer = new SwellpullFooterView(list);
    reportTo(footer, scene, 1);
    return footer;
}

void PullControls::reportRefreshing(SwellpullBaseView *control) {
    if (!control || !control->refreshStateChangeBlock())
        return;
    // Raised only while the block runs: reportPull is called inside it, so a later pull-down finds
    // the flag false again.
    pullControlsReportingFirstLoad = true;
    if (auto *header = qobject_cast<SwellpullHeaderView *>(control))
        header->firstLoadAsked();
    control->refreshStateChangeBlock()(control, SwellpullBaseView::Refreshing);
    pullControlsReportingFirstLoad = false;
}

void PullControls::reportFirstLoad(SwellpullBaseView *control, const PageBinding *pages) {
    // Page 1 on its way gives waiting() 1 and page() 0; once it has come they are 0 and 1. Only
    // with both 0 is the load asked here.
    if (pages && (pages->waiting() != 0 || pages->page() > 0)) {
        followFirstLoad(qobject_cast<SwellpullHeaderView *>(control), pages);
        return;
    }
    reportRefreshing(control);
}

void PullControls::followFirstLoad(SwellpullHeaderView *header, const PageBinding *pages) {
    if (!header || !pages)
        return;
    // Waiting is tested first, so a list that has page 1 but awaits another page takes this branch
    // and gets no time yet.
    if (pages->waiting() != 0)
        header->firstLoadAsked();
    else if (pages->page() > 0)
        header->setLastUpdateTime(Clock::now());
}

void PullControls::followEnd(SwellpullFooterView *footer, PageBinding *pages) {
    if (!footer || !pages)
        return;
    auto show = [footer](bool ended) {
        if (ended) {
            footer->setState(SwellpullBaseView::NoMoreData);
        } else if (footer->isEnd()) {
            // Only a footer marked as ended is put back to Normal; any other keeps its state, such
            // as Refreshing.
            footer->setIsEnd(false);
            footer->setState(SwellpullBaseView::Normal);
        }
    };
    // The signal tells of later changes only, so the present state is shown first. The footer is
    // the connection's context, so Qt drops the connection with it and the captured pointer is not
    // used afterwards.
    show(pages->ended());
    QObject::connect(pages, &PageBinding::endedChanged, footer, show);
    followRows(footer, pages);
}

void PullControls::followRows(SwellpullFooterView *footer, PageBinding *pages) {
    if (!footer || !pages)
        return;
    auto rowsShown = [footer, pages] { footer->setRowsShown(pages->count() > 0); };
    rowsShown();
    QObject::connect(pages, &PageBinding::rowsChanged, footer, rowsShown);
    QObject::connect(pages, &PageBinding::rowsMoved, footer, [footer] {
        if (ScrollView *list = footer->scrollView())
            list->noteRowsMoved();
    });
}
