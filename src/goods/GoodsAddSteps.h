#pragma once
#include <QObject>
#include <QPointer>

class BaseViewModel;
class GoodsAddRequest;
class ItemActions;
class Response;

// The add-to-store steps that the home and the catalogue view models share. add() with an id
// above 0 sends a call for that item (its own transfer, so adding another item never aborts it;
// a second press of an item whose add still runs sends nothing); the spinner shows while any
// add runs. Every outcome fills the response and is published with the item it was sent for; a
// success posts "addProductSuccess" after it (the request itself raises "addNum" and posts
// "addGoodsSuccess", whoever hears it: GoodsAddRequest::noteOfChange).
class GoodsAddSteps : public QObject {
    Q_OBJECT
public:
    GoodsAddSteps(BaseViewModel *viewModel, GoodsAddRequest *request, Response *response);

    ItemActions *actions() const { return m_actions; }
    // Puts the id into the view model's GoodsAddRequest and sends a copy of it for that item;
    // false when nothing was sent (an id that is no positive integer, or its add still runs).
    bool add(const QString &itemid);

    // "addNum" + 1 while below 99 (absent counts as 0).
    static void raiseAddNum();

signals:
    void goodsAddFinished(const QString &itemid, bool success);

private:
    GoodsAddRequest *m_request;
    Response *m_response;
    ItemActions *m_actions;
};
