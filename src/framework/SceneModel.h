#pragma once
#include <QObject>

#include "platform/Property.h"

class Action;
class Request;

// The base of every view model. Make one with
//   auto *vm = SceneModel::create<LoginViewMode>(this);   // runs loadSceneModel
// An override of loadSceneModel runs the base's first (which makes `action`), then makes its
// requests (Request::create) and Responses and observes each request's `state`.
class SceneModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Action *action READ action)
public:
    explicit SceneModel(QObject *parent = nullptr) : QObject(parent) {}

    template <class T> static T *create(QObject *parent = nullptr) {
        T *model = new T(parent);
        static_cast<SceneModel *>(model)->initModel();
        return model;
    }
    void initModel() { loadSceneModel(); }

    Action *action() const { return m_action; }

    // Send through `action`; nothing for a null request. All three behave alike: no reply is
    // ever taken from a cache.
    void SEND_ACTION(Request *request);
    void SEND_CACHE_ACTION(Request *request) { SEND_ACTION(request); }
    void SEND_NO_CACHE_ACTION(Request *request) { SEND_ACTION(request); }

protected:
    virtual void loadSceneModel();

private:
    Action *m_action = nullptr;
};
