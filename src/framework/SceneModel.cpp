/*
 * Makes a view model's Action on first need, so sending works even before loadSceneModel has run.
 */
#include "framework/SceneModel.h"

#include "framework/Action.h"

void SceneModel::loadSceneModel() {
    if (!m_action)
        m_action = Action::create(this);
}

void SceneModel::SEND_ACTION(Request *request) {
    if (!request)
        return;
    if (!m_action)
        m_action = Action::create(this);
    m_action->Send(request);
}
