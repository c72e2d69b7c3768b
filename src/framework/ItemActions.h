#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class Request;
class Response;
class SceneModel;

// Calls that act on one item each (add goods to the store, collect or cancel, delete a card,
// a withdrawal, a guess), sent through a view model's `action`. Use these where several items
// may each have a call running at once; a query or a form that keeps one request object of its
// own hears its reply with hearReply (framework/HearReply.h) instead.
// - each call is its own transfer, so an action on another item never aborts a running one;
// - while an item's call runs, another action on the same item sends nothing (a second tap);
// - a blank key sends nothing and locks nothing (an id that cannot be sent);
// - every outcome names the item it was sent for, whatever order the replies come back in.
// A form is one item: give its submission a fixed key ("cash") and lock its button with it.
//
// In the view model (ItemActions is its child; its calls end with it, without a word):
//   m_adds = new ItemActions(this);
//   connect(m_adds, &ItemActions::finished, this,
//           [this](const QString &itemid, Request *request, Response *response) {
//               if (request->succeed()) { ... }   // response holds the reply's fields
//               else { ... }                       // response and this view model hold the failure
//           });
//   bool ProductViewModel::addGoods(const QString &itemid) {
//       auto *request = Request::create<GoodsAddRequest>();
//       request->setItemid(itemid);
//       return m_adds->send(itemid, request);      // false: nothing sent
//   }
// In the screen: a cell's button is locked while isRunning(its id); runningChanged(id, running)
// tells when that changes.
//
// A failure is also copied into the owner when it is a BaseViewModel (so error code 1 still
// returns to sign-in); setCopiesFailures(false) keeps it in the item's Response only.
class ItemActions : public QObject {
    Q_OBJECT
public:
    explicit ItemActions(SceneModel *owner);
    ~ItemActions() override;

    // Takes the request in every case. Sends it for `key` unless the key is blank or that
    // key's call still runs; returns whether it was sent.
    bool send(const QString &key, Request *request);

    bool isRunning(const QString &key) const { return m_running.contains(key); }
    QStringList runningKeys() const { return m_running.keys(); }
    // The running call of an item, or null.
    Request *runningRequest(const QString &key) const { return m_running.value(key); }

    void setCopiesFailures(bool on) { m_copiesFailures = on; }

signals:
    void runningChanged(const QString &key, bool running);
    // Once per sent call, on its outcome (succeed() or failed()). The request and its Response
    // are deleted after the signal's receivers have run; keep what you need, not the pointers.
    void finished(const QString &key, Request *request, Response *response);

private:
    void done(const QString &key, Request *request);

    QPointer<SceneModel> m_owner;
    QHash<QString, Request *> m_running;
    bool m_copiesFailures = true;
};
