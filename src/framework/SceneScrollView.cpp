/*
 * Turns a pull on the header into a report of state 0 to the screen, which ends it through
 * endAllRefreshing.
 */
#include "framework/SceneScrollView.h"

#include "framework/ListFlashMessage.h"
#include "framework/PullControls.h"

SceneScrollView::SceneScrollView(QWidget *parent) : ScrollView(parent) {
    setAlwaysBounceVertical(true);
}

void SceneScrollView::addHeader() {
    auto *header = new SwellpullHeaderView(this);
    header->setRefreshStateChangeBlock([this](SwellpullBaseView *control, int state) {
        // The screen is read at each pull, so it may be set after addHeader; once destroyed it
        // reads as null.
        if (state == SwellpullBaseView::Refreshing && m_sceneDelegate)
            PullControls::reportPull(m_sceneDelegate, control, 0);
    });
    m_header = header;
}

void SceneScrollView::endAllRefreshing() {
    if (m_header)
        m_header->endRefreshing();
}

void SceneScrollView::flashMessage(const QString &text) {
    ListFlashMessage::show(this, m_msgLabel, text);
}
