#pragma once
#include <QLabel>
#include <QPointer>

#include "framework/Scene.h"
#include "platform/ui/ScrollView.h"
#include "widgets/SwellpullHeaderView.h"

// A scroll view with pull-down refresh only: the pull reaches the screen as
// handlePullLoader(header, 0); the screen calls endAllRefreshing when its reply is in.
class SceneScrollView : public ScrollView {
    Q_OBJECT
public:
    explicit SceneScrollView(QWidget *parent = nullptr);

    void addHeader();
    void endAllRefreshing();
    void flashMessage(const QString &text);

    SwellpullHeaderView *header() const { return m_header; }
    QString cacheDataString() const { return m_cacheDataString; }
    void setCacheDataString(const QString &text) { m_cacheDataString = text; }
    QLabel *msgLabel() const { return m_msgLabel; }
    Scene *sceneDelegate() const { return m_sceneDelegate; }
    void setSceneDelegate(Scene *scene) { m_sceneDelegate = scene; }

private:
    QPointer<SwellpullHeaderView> m_header;
    QString m_cacheDataString;
    QPointer<QLabel> m_msgLabel;
    QPointer<Scene> m_sceneDelegate;
};
